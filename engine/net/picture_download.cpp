/*
 * Sends a GET request and turns its reply into one of two callbacks: the picture, or a reason when
 * the request failed or its body did not become a texture.
 */
#include "engine/net/picture_download.h"

#include "engine/net/http_client.h"

namespace vx {

void downloadPicture(std::string url, Callback<const TextureRef&> onPicture, Callback<const std::string&> onFailure) {
    http().send(getRequest(std::move(url)), HttpClient::Handler::unowned([onPicture, onFailure](const HttpCall& call) {
                    if (call.failed()) return onFailure(call.error);
                    const TextureRef picture = Texture::fromBytes(call.response.body);
                    if (!picture) return onFailure("Not a picture");
                    onPicture(picture);
                }));
}

}  // namespace vx
