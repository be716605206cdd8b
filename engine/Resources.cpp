/*
 * Finds assets by extensionless path and keeps the results in one process-wide state object. A
 * lookup goes from path to file through FindFile, then through the installed loader or the
 * size-only fallback, and ends in the texture cache, where failures are remembered too. Changing
 * the roots or the loader empties that cache, because its entries depend on both. Failures come
 * back as null or empty values with a message in lastError, which a later success does not clear.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace hx {
namespace fs = std::filesystem;
namespace {
struct ResourceState {
    std::vector<std::string> roots;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, Resources::PrefabBuilder> prefabs;
    Resources::TextureLoader loader;
    std::string lastError;
};
// Built on the first call, so code that runs during static initialisation elsewhere can already
// register prefabs.
ResourceState& Res() {
    static ResourceState s;
    return s;
}

// Fills in only the size and leaves the native handle unset, which is enough for layout without a
// window.
std::shared_ptr<Texture> HeadlessLoad(const std::string& file) {
    auto t = std::make_shared<Texture>();
    if (!ReadPngSize(file, t->width, t->height)) return nullptr;
    return t;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    Res().roots = std::move(roots);
    Res().textures.clear();
}

const std::vector<std::string>& Resources::Roots() {
    // An empty list means "not set", so SetRoots with no entries also brings the default roots
    // back at the next lookup.
    if (Res().roots.empty()) Res().roots = DefaultRoots();
    return Res().roots;
}

std::vector<std::string> Resources::DefaultRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("HEXPOP_ASSETS"); env && *env) roots.emplace_back(env);
#ifdef HEXPOP_SOURCE_ASSETS
    roots.emplace_back(HEXPOP_SOURCE_ASSETS);
#endif
#ifdef HEXPOP_GEN_ASSETS
    roots.emplace_back(HEXPOP_GEN_ASSETS);
#endif
    roots.emplace_back("assets");
    return roots;
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& exts) {
    // Paths come from our own tables and code, but never let one climb out of the asset roots.
    if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) return "";
    // The root is the outer loop, so an earlier root wins whatever the extension: with exts .txt
    // and .json, first/x.json is chosen over second/x.txt.
    for (const auto& root : Roots())
        for (const auto& ext : exts) {
            fs::path p = fs::path(root) / (path + ext);
            // The error_code overload makes an unreadable path count as absent instead of
            // throwing.
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return "";
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::string file = FindFile(path, {".txt", ".json", ""});
    if (file.empty()) {
        Res().lastError = "resource not found: " + path;
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Res().lastError = "cannot read " + file;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    auto& s = Res();
    if (auto it = s.textures.find(path); it != s.textures.end()) return it->second;
    const std::string file = FindFile(path, {".png", ""});
    if (file.empty()) {
        s.lastError = "picture not found: " + path;
        s.textures[path] = nullptr;  // ask the disk once per path
        return nullptr;
    }
    auto tex = s.loader ? s.loader(file) : HeadlessLoad(file);
    if (!tex) {
        s.lastError = "cannot load picture " + file;
        Log::Error(s.lastError);
    } else {
        tex->path = path;
    }
    // A failed load is stored as null as well, so the file is not tried again until the cache is
    // cleared.
    s.textures[path] = tex;
    return tex;
}

SpriteRef Resources::LoadSprite(const std::string& path) {
    auto tex = LoadTexture(path);
    if (!tex) return nullptr;
    // Each call makes a new Sprite around the shared texture, so changing one sprite's rect or
    // pivot leaves others alone.
    auto sp = std::make_shared<Sprite>();
    sp->texture = tex;
    sp->rect = Rect{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    sp->name = path;
    return sp;
}

std::string Resources::LastError() { return Res().lastError; }

// Drops only the cache's references; a texture still held by a sprite lives on, and loading its
// path again makes a second one.
void Resources::UnloadAll() { Res().textures.clear(); }

void Resources::SetTextureLoader(TextureLoader loader) {
    Res().loader = std::move(loader);
    Res().textures.clear();
}

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder build) { Res().prefabs[path] = std::move(build); }
bool Resources::HasPrefab(const std::string& path) { return Res().prefabs.count(path) != 0; }

GameObject* Resources::InstantiatePrefab(const std::string& path, GameObject* parent) {
    auto it = Res().prefabs.find(path);
    if (it == Res().prefabs.end()) {
        Res().lastError = "template not found: " + path;
        return nullptr;
    }
    return it->second(parent);
}

void Resources::ClearPrefabs() { Res().prefabs.clear(); }

bool ReadPngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), 24)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return false;
    // After the 8-byte signature come the length and type of the header chunk, 4 bytes each, so
    // the width starts at byte 16 and the height at 20, both big-endian. Bytes 00 00 02 D0 give 2
    // * 256 + 208 = 720. A value with the top bit set turns negative and is rejected below.
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return width > 0 && height > 0;
}

}  // namespace hx
