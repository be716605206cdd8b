#include "ui/BaseUIAnimation.h"

#include "frame/SceneSurvivor.h"

void BaseUIAnimation::Awake() { KeepFirstInstance(this, action); }
void BaseUIAnimation::OnDestroy() { ForgetInstance(this, action); }
