#pragma once
// The window and panel templates this build has, registered under their resource paths. A screen
// adds its own by registering a builder: hx::Resources::RegisterPrefab(path, &MyWindow::Build),
// where Build returns the window's root (with its BaseUI or BasePanel component).
namespace UiTemplates {
/// Registers every template (again after a reset; registering twice is harmless).
void Register();
}  // namespace UiTemplates
