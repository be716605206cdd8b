#pragma once
// The life of a managed window: made, loading its data, ready (updated every frame), closing.
enum class EnumObjectState : int {
    None = 0,
    Initial = 1,
    Loading = 2,
    Ready = 3,
    Disabled = 4,
    Closing = 5,
};
