#pragma once
// How a panel comes on screen: POP slides in from above, STATIC is placed at once, DOWN is only
// switched on.
enum class UIType : int { POP = 0, STATIC = 1, DOWN = 2 };
