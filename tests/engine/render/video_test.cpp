extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/render/video/video_player.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

/// One second of MP4 in ten frames. The lower half is black; the upper one grows from black to white.
std::string WriteTestVideo() {
    constexpr int Width = 50;
    constexpr int Height = 32;
    const std::string path = JoinPath(DataFolder(), "test.mp4");
    CreateFolder(DataFolder());
    AVFormatContext* file = nullptr;
    avformat_alloc_output_context2(&file, nullptr, nullptr, path.c_str());
    AVCodecContext* encoder = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_MPEG4));
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    frame->width = encoder->width = Width;
    frame->height = encoder->height = Height;
    frame->format = encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = {1, 10};
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    avcodec_open2(encoder, nullptr, nullptr);
    AVStream* stream = avformat_new_stream(file, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE);
    EXPECT_GE(avformat_write_header(file, nullptr), 0);
    av_frame_get_buffer(frame, 0);
    for (frame->pts = 0; frame->pts < 10; ++frame->pts) {
        av_frame_make_writable(frame);
        const int half = frame->linesize[0] * Height / 2;
        std::fill_n(std::fill_n(frame->data[0], half, 16 + frame->pts * 219 / 9), half, 16);
        for (const int plane : {1, 2}) {
            std::fill_n(frame->data[plane], frame->linesize[plane] * Height / 2, 128);
        }
        avcodec_send_frame(encoder, frame);
        avcodec_receive_packet(encoder, packet);
        packet->duration = 1;
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        av_interleaved_write_frame(file, packet);
    }
    av_write_trailer(file);
    avio_closep(&file->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(file);
    return path;
}

TEST(VideoTest, PlaysPausesEndsAndStartsAgain) {
    const auto player = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    const std::shared_ptr<Texture> texture = player->Output();
    const auto top = [&] { return texture->GetPixel(25, 28).r; };
    int ends = 0;
    player->ended.Add(player, [&] { ++ends; });
    player->url = WriteTestVideo();
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    StepSeconds(0.5);
    EXPECT_EQ(texture->Width(), 50);
    EXPECT_LT(top(), 0.05f);

    player->Play();
    ASSERT_TRUE(StepUntil([&] { return top() > 0.4f; }));
    player->Pause();
    const float paused = top();
    EXPECT_NEAR(player->Time(), paused * 0.9, 0.12);
    EXPECT_LT(texture->GetPixel(25, 3).r, 0.05f);
    StepSeconds(2);
    EXPECT_EQ(top(), paused);

    player->Play();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    EXPECT_GT(top(), 0.8f);
    EXPECT_FALSE(player->IsPlaying());

    player->loop = true;
    player->Play();
    EXPECT_TRUE(StepUntil([&] { return top() < 0.3f; }));
    EXPECT_TRUE(StepUntil([&] { return ends == 3; }));
}

TEST(VideoTest, MissingDamagedAndPlaylistFilesFailWithAnEvent) {
    const std::string video = WriteTestVideo();
    WriteFile(JoinPath(DataFolder(), "cut.mp4"), ReadFile(video).substr(0, 200));
    WriteFile(JoinPath(DataFolder(), "list.mp4"), "ffconcat version 1.0\nfile test.mp4\n");
    const auto player = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    std::string problem;
    player->failed.Add(player, [&](const std::string& text) { problem = text; });
    for (const char* name : {"missing.mp4", "cut.mp4", "list.mp4"}) {
        problem.clear();
        player->url = JoinPath(DataFolder(), name);
        player->Play();
        EXPECT_TRUE(StepUntil([&] { return !problem.empty(); })) << name;
        EXPECT_FALSE(player->IsPrepared());
    }
}

}  // namespace
}  // namespace tavrik
