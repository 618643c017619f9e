extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gmock/gmock.h>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/io/files.h"
#include "engine/math/scalar.h"
#include "engine/render/texture.h"
#include "engine/render/video/video_libraries.h"
#include "engine/render/video/video_player.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

/// A second of a 440 Hz tone at half loudness on the left, and silence on the right.
void WriteTestSound(AVFormatContext* file, AVStream* stream, AVCodecContext* encoder) {
    // The encoder must be open already, since its frame size is known only then. Its rate has to
    // be this one and its format planar float, as each channel is written to its own plane.
    constexpr int Rate = 44100;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    frame->nb_samples = encoder->frame_size;
    frame->format = encoder->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    av_frame_get_buffer(frame, 0);
    const auto drain = [&] {
        // A frame may yield no packet or several, so packets are taken until the encoder has none
        // ready. Their times are converted from the encoder's unit to the stream's, which the
        // container may have chosen itself.
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(file, packet);
        }
    };
    // Whole frames are written, so the sound runs slightly over a second: with 1024 samples a
    // frame, 44 frames make 45056 samples, or 1.02 s.
    for (frame->pts = 0; frame->pts < Rate; frame->pts += frame->nb_samples) {
        // The encoder may still hold the frame sent before, and then this gives the frame a buffer
        // of its own to write to.
        av_frame_make_writable(frame);
        auto* left = reinterpret_cast<float*>(frame->data[0]);
        auto* right = reinterpret_cast<float*>(frame->data[1]);
        for (int index = 0; index < frame->nb_samples; ++index) {
            left[index] = 0.5f * std::sin(2 * Pi * 440 * static_cast<float>(frame->pts + index) / Rate);
            right[index] = 0;
        }
        avcodec_send_frame(encoder, frame);
        drain();
    }
    // An empty frame tells the encoder that the sound has ended, and it then releases the packets
    // it held back. Without it the end of the tone would be missing.
    avcodec_send_frame(encoder, nullptr);
    drain();
    av_packet_free(&packet);
    av_frame_free(&frame);
}

/// One second of MP4 in ten frames. The lower half is black; the upper one grows from black to white.
std::string WriteTestVideo(bool withSound = false) {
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
    // MP4 keeps the codec's headers in the container rather than in the packets, so the flag must
    // be set before the encoder is opened.
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    avcodec_open2(encoder, nullptr, nullptr);
    AVStream* stream = avformat_new_stream(file, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    AVCodecContext* soundEncoder = nullptr;
    AVStream* soundStream = nullptr;
    if (withSound) {
        soundEncoder = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_AAC));
        soundEncoder->sample_rate = 44100;
        soundEncoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        soundEncoder->time_base = {1, 44100};
        soundEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_channel_layout_default(&soundEncoder->ch_layout, 2);
        EXPECT_GE(avcodec_open2(soundEncoder, nullptr, nullptr), 0);
        soundStream = avformat_new_stream(file, nullptr);
        soundStream->time_base = soundEncoder->time_base;
        avcodec_parameters_from_context(soundStream->codecpar, soundEncoder);
    }
    avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE);
    // Both streams have to exist before the header is written. Writing it may change their time
    // base, which is why the packets are rescaled afterwards.
    EXPECT_GE(avformat_write_header(file, nullptr), 0);
    av_frame_get_buffer(frame, 0);
    for (frame->pts = 0; frame->pts < 10; ++frame->pts) {
        av_frame_make_writable(frame);
        // Half of the plane in bytes, counted with linesize because rows may be padded beyond the
        // width of 50.
        const int half = frame->linesize[0] * Height / 2;
        // The inner fill returns where the upper half ends, and the outer one goes on from there
        // with black. Video luma runs from 16 to 235, so frame 0 gives 16, frame 4 gives 16 + 97 =
        // 113 and frame 9 gives 235.
        std::fill_n(std::fill_n(frame->data[0], half, 16 + frame->pts * 219 / 9), half, 16);
        for (const int plane : {1, 2}) {
            // 128 is the neutral value of both colour planes, so the picture is grey. These planes
            // have half the height.
            std::fill_n(frame->data[plane], frame->linesize[plane] * Height / 2, 128);
        }
        avcodec_send_frame(encoder, frame);
        avcodec_receive_packet(encoder, packet);
        // One tick of a tenth of a second, so that the last frame has a length too and the video
        // lasts a full second.
        packet->duration = 1;
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        av_interleaved_write_frame(file, packet);
    }
    if (soundEncoder) {
        // The sound comes after all the pictures but before the trailer, which completes the
        // file's index.
        WriteTestSound(file, soundStream, soundEncoder);
        avcodec_free_context(&soundEncoder);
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
    // Taken before the video is known, so the player must go on drawing into this same texture
    // when it learns the size.
    const std::shared_ptr<Texture> texture = player->Output();
    // Row 0 is the lowest, so row 28 lies in the half that grows brighter and row 3 in the black
    // one.
    const auto top = [&] { return texture->GetPixel(25, 28).r; };
    int ends = 0;
    player->ended.Add(player, [&] { ++ends; });
    player->url = WriteTestVideo();
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    // A prepared player must wait: half a second later the picture is still the black first one.
    StepSeconds(0.5);
    EXPECT_EQ(texture->Width(), 50);
    EXPECT_LT(top(), 0.05f);

    player->Play();
    ASSERT_TRUE(StepUntil([&] { return top() > 0.4f; }));
    player->Pause();
    const float paused = top();
    // Frame n has brightness n / 9 and is shown at n / 10 s, so the time is the brightness times
    // 0.9. The first frame above 0.4 is frame 4, with 0.44 at 0.4 s. The tolerance is a little
    // more than one frame.
    EXPECT_NEAR(player->Time(), paused * 0.9, 0.12);
    EXPECT_LT(texture->GetPixel(25, 3).r, 0.05f);
    // Longer than the whole video, so a clock that ran on during the pause would show.
    StepSeconds(2);
    EXPECT_EQ(top(), paused);

    player->Play();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    EXPECT_GT(top(), 0.8f);
    EXPECT_FALSE(player->IsPlaying());

    player->loop = true;
    player->Play();
    EXPECT_TRUE(StepUntil([&] { return top() < 0.3f; }));
    // A looping player raises ended at the end of each round, so two more rounds bring the count
    // from 1 to 3.
    EXPECT_TRUE(StepUntil([&] { return ends == 3; }));
}

TEST(VideoTest, ItsSoundKeepsToThePicturesThroughPausesAndEnds) {
    const auto object = SceneObject::Create("Video");
    const auto player = object->AddComponent<VideoPlayer>();
    const auto speaker = object->AddComponent<SoundSource>();
    player->url = WriteTestVideo(true);
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return speaker->IsPlaying(); }));
    ASSERT_TRUE(speaker->clip);
    const SoundClip& sound = *speaker->clip;
    EXPECT_EQ(sound.channels, 2);
    EXPECT_NEAR(sound.Length(), 1, 0.1);
    double left = 0;
    double right = 0;
    // Samples of the two channels alternate, left first, as 16-bit numbers, so dividing by 32768
    // brings them to -1..1.
    for (std::size_t index = 0; index + 1 < sound.samples.size(); index += 2) {
        left += std::abs(sound.samples[index]) / 32768.0;
        right += std::abs(sound.samples[index + 1]) / 32768.0;
    }
    // The mean size of a sine is 2 / Pi of its peak, here about 0.32. Half of the samples belong
    // to a channel, hence the sum times 2 over their number.
    EXPECT_NEAR(left * 2 / static_cast<double>(sound.samples.size()), 0.5 * 2 / Pi, 0.05);
    EXPECT_LT(right * 2 / static_cast<double>(sound.samples.size()), 0.01);

    ASSERT_TRUE(StepUntil([&] { return player->Time() > 0.3; }));
    player->Pause();
    StepSeconds(0.1);
    EXPECT_FALSE(speaker->IsPlaying());
    const double pausedAt = player->Time();
    player->Play();
    StepSeconds(0.02);
    EXPECT_TRUE(speaker->IsPlaying());
    // The sound has to go on from where the picture stopped, neither from its start nor from where
    // it would be without the pause.
    EXPECT_NEAR(speaker->Time(), pausedAt, 0.1);
    EXPECT_TRUE(StepUntil([&] { return !player->IsPlaying(); }));
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST(VideoTest, MissingDamagedAndPlaylistFilesFailWithAnEvent) {
    const std::string video = WriteTestVideo();
    // 200 bytes keep the start of the file but not its index, which is written at the end.
    WriteFile(JoinPath(DataFolder(), "cut.mp4"), ReadFile(video).substr(0, 200));
    // The list has the name of a video and points to a sound one beside it, so a player that
    // followed lists would play it instead of failing.
    WriteFile(JoinPath(DataFolder(), "list.mp4"), "ffconcat version 1.0\nfile test.mp4\n");
    const auto player = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    std::string problem;
    player->failed.Add(player, [&](const std::string& text) { problem = text; });
    for (const char* name : {"missing.mp4", "cut.mp4", "list.mp4"}) {
        // Cleared for each file, or the message of the one before would end the wait at once. The
        // same player is used again after each failure.
        problem.clear();
        player->url = JoinPath(DataFolder(), name);
        player->Play();
        EXPECT_TRUE(StepUntil([&] { return !problem.empty(); })) << name;
        EXPECT_FALSE(player->IsPrepared());
    }
}

TEST(VideoTest, ItsLibrariesLoadWholeOrFailNamingWhatIsMissing) {
    EXPECT_NE(LoadVideoLibraries({}).avformat_open_input, nullptr);
    VideoLibraryNames names;
    // Only this name differs from the defaults that loaded above, so the error must name this
    // library.
    names.avcodec = "libavcodec.so.0";
    try {
        LoadVideoLibraries(names);
        ADD_FAILURE() << "loaded a library that is not there";
    } catch (const IoError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("libavcodec.so.0"));
    }
}

}  // namespace
}  // namespace tavrik
