/*
 * Makes meshes, materials and textures at their first request and hands out the same one for the
 * same name after that. The shared functions all go through one lookup by name, and `show` puts
 * the results on an object. Only the name is compared, so a second request with other contents
 * gets the first item back.
 */
#include "content/models/shared.h"

#include <unordered_map>

#include "engine/scene/runtime.h"

namespace vx {
namespace {

template <class T, class Make>
T remembered(const std::string& name, const Make& make) {
    // Local to the template, so each pair of `T` and `Make` has its own shelf. Calls with
    // differing lambdas would not share items.
    struct Shelf {
        std::unordered_map<std::string, T> items;
    };
    // The reference outlives a rehash, so `make` may add other items to this shelf.
    T& item = classWide<Shelf>().items[name];
    if (!item) item = make();
    return item;
}

}  // namespace

MeshRef lazyMesh(Drawing draw) {
    return Mesh::make([draw = std::move(draw)] {
        MeshBuilder builder;
        draw(builder);
        return builder.finish();
    });
}

MeshRef sharedMesh(const std::string& name, Drawing draw) {
    return remembered<MeshRef>(name, [&] { return lazyMesh(std::move(draw)); });
}

MaterialRef sharedMaterial(const Material& material) {
    return remembered<MaterialRef>(material.name, [&] { return makeMaterial(material); });
}

TextureRef sharedTexture(const std::string& name, const std::function<TextureRef()>& make) {
    return remembered<TextureRef>(name, make);
}

TextureRef assetTexture(const std::string& path) {
    return sharedTexture(path, [&] { return Texture::fromAsset(path); });
}

MaterialRef mattMaterial() { return sharedMaterial({.name = "matt"}); }
MaterialRef glossyMaterial() { return sharedMaterial({.name = "glossy", .gloss = 0.6f}); }
MaterialRef glowingMaterial() { return sharedMaterial({.name = "glowing", .unlit = true}); }

MeshRenderer& show(Object& object, MeshRef mesh, std::vector<MaterialRef> materials, Shadow shadow) {
    auto& renderer = object.add<MeshRenderer>(std::move(mesh), std::move(materials));
    renderer.castsShadow = shadow == Shadow::Cast;
    return renderer;
}

}  // namespace vx
