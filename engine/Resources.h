#pragma once
// Resources: everything loaded by path without extension, searched in the asset roots in order
// (hand-made assets first, then what the tools generated), so an artist's file of the same path
// replaces a generated one. Window and panel templates are builders registered under their path.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Render.h"

namespace hx {

class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    /// The default roots: $HEXPOP_ASSETS, then the source and generated asset folders of the build,
    /// then "assets" beside the executable.
    static std::vector<std::string> DefaultRoots();

    /// Full file path of `path` with one of the extensions (tried in order), or "" when absent.
    static std::string FindFile(const std::string& path, const std::vector<std::string>& exts);
    /// Text of "path" + .txt / .json / as given. Empty optional when missing (LastError says which).
    static std::optional<std::string> LoadText(const std::string& path);
    /// Picture "path" + .png; null when missing. Cached; the same path gives the same texture.
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    /// The whole texture as a sprite (pivot centre, 100 pixels per unit).
    static SpriteRef LoadSprite(const std::string& path);
    static std::string LastError();
    static void UnloadAll();

    /// The backend's picture loader (an SDL texture in the window; size only when headless).
    using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    static void SetTextureLoader(TextureLoader loader);

    // ---- templates ("Prefabs/UI/...") ----
    using PrefabBuilder = std::function<GameObject*(GameObject* parent)>;
    static void RegisterPrefab(const std::string& path, PrefabBuilder build);
    static bool HasPrefab(const std::string& path);
    /// Builds the template under `parent`; null (and LastError) when no template has that path.
    static GameObject* InstantiatePrefab(const std::string& path, GameObject* parent = nullptr);
    static void ClearPrefabs();
};

/// Reads the width and height of a PNG file from its header, without decoding it.
bool ReadPngSize(const std::string& file, int& width, int& height);

}  // namespace hx
