#pragma once
// ChangeController: marks the swap button next to the shooter. A release over it swaps the ready
// bubbles instead of shooting.
#include "engine/GameObject.h"

class ChangeController : public hx::Component {};
