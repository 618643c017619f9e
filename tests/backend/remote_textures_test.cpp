/*
 * Checks how pictures are downloaded, shared, cached on disk and put into images. A proxy answers
 * with a tiny picture and counts requests, so a test can tell a cache hit from a new download by
 * the count alone. Loads and releases of one address must balance: the texture stays in memory
 * until its last use is given back.
 */
#include "backend/pictures/remote_texture_loader.h"
#include "core/config/web_constants.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/net/http.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/tasks/workers.h"
#include "engine/templates/resources.h"
#include "engine/ui/graphics/image.h"
#include "savegames/cache/file_cache.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class RemotePictures : public testing::Test {
protected:
    RemotePictures() {
        Http::MapHost(WebConstants::LocalServerHost, backend.Port());
        // The pattern names no file, so the same 4 by 4 picture serves the different addresses the
        // tests ask for.
        backend.Answer("GET /", 200, EncodePng(Picture(4, 4)));
        FileCache::SetEnabled(true);
        FileCache::Initialize(DataFolder(), 1 << 20);
    }

    FaultProxy backend;
    const std::string url = backend.Url() + "picture";
};

TEST_F(RemotePictures, IconsStayOnDiskWhileCoversAreFetchedAgain) {
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(Await(RemoteTextureUtil::LoadItemIconResized("hat")));
        EXPECT_TRUE(Await(RemoteTextureUtil::LoadGameCoverPicture("a.jpg", ImageSizes::Small)));
        // Background work is finished before the textures in memory are dropped, so the second run
        // can reuse just what reached the disk.
        Workers::Finish();
        RemoteTextureLoader::ClearTextureCache();
    }
    // One request for the icon and two for the cover make 3.
    EXPECT_EQ(backend.Count(), 3);
    // The address carries the request as Base64 of this exact JSON, so a changed key order or
    // space would break the match.
    EXPECT_EQ(backend.Count(ToBase64(R"({"bucket":"drellan-production","key":"uploads/games/a.jpg",)"
                                     R"("edits":{"resize":{"width":256,"height":256,"fit":"cover"}}})")),
              2);
}

TEST_F(RemotePictures, AResizedPictureIsAskedForAtItsOwnSizeAndTheScreensWidth) {
    // A payload that cannot be decoded becomes an empty text, which fails the checks below.
    const auto asked = [](ImageSizes size, const std::string& file) {
        return FromBase64(WebConstants::GetResizedImagePayload(size, "uploads/games/", file)).value_or("");
    };
    EXPECT_THAT(asked(ImageSizes::Small, "a.jpg"),
                testing::HasSubstr(R"("key":"uploads/games/a.jpg","edits":{"resize":{"width":256,"height":256,)"));
    EXPECT_THAT(asked(ImageSizes::Large, "a.jpg"), testing::HasSubstr(R"("width":1024,"height":1024,)"));
    EXPECT_THAT(asked(ImageSizes::Small, "b.jpg"), testing::HasSubstr(R"("key":"uploads/games/b.jpg",)"));
    // A cover is as wide as the window and half as high: 800 gives 400, 1200 gives 600.
    for (const int width : {800, 1200}) {
        Screen::SetWindowSize(width, 600);
        EXPECT_THAT(asked(ImageSizes::Cover, "a.jpg"),
                    testing::HasSubstr("\"width\":" + std::to_string(width) +
                                       ",\"height\":" + std::to_string(width / 2) + ","));
    }
}

TEST_F(RemotePictures, OneDownloadServesAllUsesUntilTheLastIsReleased) {
    const auto first = RemoteTextureLoader::LoadRemoteTexture(url);
    const auto second = RemoteTextureLoader::LoadRemoteTexture(url);
    EXPECT_EQ(Await(first), Await(second));
    // This gives back one of two uses. The load below finds the texture at once and makes it two
    // again, so it takes two more releases before the address is downloaded anew.
    RemoteTextureLoader::DestroyTexture(url);
    EXPECT_TRUE(RemoteTextureLoader::LoadRemoteTexture(url).IsDone());
    EXPECT_EQ(backend.Count(), 1);
    RemoteTextureLoader::DestroyTexture(url);
    RemoteTextureLoader::DestroyTexture(url);
    EXPECT_TRUE(Await(RemoteTextureLoader::LoadRemoteTexture(url)));
    EXPECT_EQ(backend.Count(), 2);
}

TEST_F(RemotePictures, AFailureEndsTheWaitWithNothing) {
    for (const auto& [fault, requests] :
         {std::pair(Fault::ServerError, 5), {Fault::NotFound, 1}, {Fault::NotJson, 1}}) {
        const int before = backend.Count();
        backend.Inject("/picture", fault);
        EXPECT_FALSE(Await(RemoteTextureLoader::LoadRemoteTexture(url)));
        EXPECT_EQ(backend.Count() - before, requests);
    }
}

TEST_F(RemotePictures, AReusedImageShowsThePictureAskedForLast) {
    const Ref<Image> image = InstantiateXml("<Image/>")->GetComponent<Image>();
    // Loading this address beforehand lets the later request for it finish at once, while the slow
    // one is still under way.
    const auto cached = Await(RemoteTextureLoader::LoadRemoteTexture(url));
    const auto slow = RemoteTextureLoader::LoadRemoteTexture(image, url + "-slow");
    EXPECT_EQ(image->color, Color::Clear);
    RemoteTextureLoader::LoadRemoteTexture(image, url);
    EXPECT_EQ(image->color, Color::White);
    // The overtaken request ends with nothing and must not replace the newer picture when its
    // answer arrives.
    EXPECT_FALSE(Await(slow));
    EXPECT_EQ(image->sprite.texture, cached);

    const auto orphaned = RemoteTextureLoader::LoadRemoteTexture(image, url + "-other");
    // Destroying the image during the download must still end the wait.
    DestroyNow(image);
    EXPECT_FALSE(Await(orphaned));
}

TEST_F(RemotePictures, BakedIconsNeedNoNetwork) {
    // The first baked icon will do, whatever its name; at throws if there is none.
    const std::string slug = StemOf(ResourceSet::App().List("icons").at(0));
    EXPECT_TRUE(RemoteTextureUtil::LoadGameElementIcon(slug, ImageSizes::Small).Result());
    EXPECT_EQ(backend.Count(), 0);
}

}  // namespace
}  // namespace tavrik
