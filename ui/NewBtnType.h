#pragma once
// A self-animating button either breathes (NONE) or stands still (STATIC).
enum class NewBtnType : int { NONE = 0, STATIC = 1 };
