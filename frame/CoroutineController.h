#pragma once
// An empty component on the scene-surviving "InitGame" object: managers that are not components
// run their timed routines on it, so those routines survive scene changes.
#include "engine/GameObject.h"
#include "frame/Singleton.h"

class CoroutineController : public hx::Component, public DDOLSingleton<CoroutineController> {};
