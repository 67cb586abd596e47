/*
 * Decodes one audio or video stream from a file held in memory, through FFmpeg libraries that are
 * loaded at run time. `Native` holds the state of one decoder: FFmpeg pulls the file through its
 * `Read` and `Seek` callbacks, and `Open` picks the stream and its codec. `Next` then leaves one
 * decoded frame in `Native::frame`, from which `AppendSamples` resamples sound or `GetPicture`
 * converts an image. Those two therefore need a `Next` that gave a time before them, and the
 * following `Next` replaces the frame.
 */
#include "engine/media/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/platform/shared_library.h"

namespace {

/// The decoding libraries, with the hundred-odd libraries that they need in turn. Most screens play nothing, so they
/// are loaded when the first sound or video is opened, instead of with every launch.
class MediaLibrary {
  // The major version comes from the headers compiled against: this code reads fields of FFmpeg's
  // structs directly, and their layout may change with the major version.
  static std::string Versioned(const char* name, int major) {
    return "lib" + std::string(name) + ".so." + std::to_string(major);
  }

  // Members are initialised in the order of their declaration, so the libraries stand before the
  // functions looked up in them.
  SharedLibrary utilities{Versioned("avutil", LIBAVUTIL_VERSION_MAJOR)};
  SharedLibrary codecs{Versioned("avcodec", LIBAVCODEC_VERSION_MAJOR)};
  SharedLibrary formats{Versioned("avformat", LIBAVFORMAT_VERSION_MAJOR)};
  SharedLibrary resampling{Versioned("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
  SharedLibrary scaling{Versioned("swscale", LIBSWSCALE_VERSION_MAJOR)};

 public:
  VELORIN_LIBRARY_FUNCTION(utilities, av_channel_layout_compare);
  VELORIN_LIBRARY_FUNCTION(utilities, av_channel_layout_copy);
  VELORIN_LIBRARY_FUNCTION(utilities, av_channel_layout_default);
  VELORIN_LIBRARY_FUNCTION(utilities, av_channel_layout_uninit);
  VELORIN_LIBRARY_FUNCTION(utilities, av_frame_alloc);
  VELORIN_LIBRARY_FUNCTION(utilities, av_frame_free);
  VELORIN_LIBRARY_FUNCTION(utilities, av_freep);
  VELORIN_LIBRARY_FUNCTION(utilities, av_log_set_level);
  VELORIN_LIBRARY_FUNCTION(utilities, av_malloc);
  VELORIN_LIBRARY_FUNCTION(utilities, av_strdup);
  VELORIN_LIBRARY_FUNCTION(codecs, av_packet_alloc);
  VELORIN_LIBRARY_FUNCTION(codecs, av_packet_free);
  VELORIN_LIBRARY_FUNCTION(codecs, av_packet_unref);
  VELORIN_LIBRARY_FUNCTION(codecs, avcodec_alloc_context3);
  VELORIN_LIBRARY_FUNCTION(codecs, avcodec_flush_buffers);
  VELORIN_LIBRARY_FUNCTION(codecs, avcodec_free_context);
  VELORIN_LIBRARY_FUNCTION(codecs, avcodec_open2);
  VELORIN_LIBRARY_FUNCTION(codecs, avcodec_parameters_to_context);
  VELORIN_LIBRARY_FUNCTION(codecs, avcodec_receive_frame);
  VELORIN_LIBRARY_FUNCTION(codecs, avcodec_send_packet);
  VELORIN_LIBRARY_FUNCTION(formats, av_find_best_stream);
  VELORIN_LIBRARY_FUNCTION(formats, av_read_frame);
  VELORIN_LIBRARY_FUNCTION(formats, av_seek_frame);
  VELORIN_LIBRARY_FUNCTION(formats, avformat_alloc_context);
  VELORIN_LIBRARY_FUNCTION(formats, avformat_close_input);
  VELORIN_LIBRARY_FUNCTION(formats, avformat_find_stream_info);
  VELORIN_LIBRARY_FUNCTION(formats, avformat_open_input);
  VELORIN_LIBRARY_FUNCTION(formats, avio_alloc_context);
  VELORIN_LIBRARY_FUNCTION(formats, avio_context_free);
  VELORIN_LIBRARY_FUNCTION(resampling, swr_alloc_set_opts2);
  VELORIN_LIBRARY_FUNCTION(resampling, swr_convert);
  VELORIN_LIBRARY_FUNCTION(resampling, swr_free);
  VELORIN_LIBRARY_FUNCTION(resampling, swr_get_out_samples);
  VELORIN_LIBRARY_FUNCTION(resampling, swr_init);
  VELORIN_LIBRARY_FUNCTION(scaling, sws_freeContext);
  VELORIN_LIBRARY_FUNCTION(scaling, sws_getCachedContext);
  VELORIN_LIBRARY_FUNCTION(scaling, sws_scale);
};

/// Loads the libraries on first use; throws if they cannot be. Unlike the engine's state, which its services hold, they
/// belong to the process, and any thread may decode.
const MediaLibrary& Av() { return LoadedOnce<MediaLibrary>(); }

}  // namespace

void MediaDecoder::LoadLibraries() { Av(); }

// Its address is given to FFmpeg as the callbacks' context, so it must stay in one place while
// `input` lives; `MediaDecoder` keeps it on the heap.
struct MediaDecoder::Native {
  // Also runs after an `Open` that failed halfway, so any of the pointers may still be null; these
  // functions accept that.
  ~Native() {
    Av().sws_freeContext(scaler);
    Av().swr_free(&resampler);
    Av().av_channel_layout_uninit(&resampled.layout);
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&codec);
    Av().avformat_close_input(&format);
    // Closing the format leaves a caller's own input alone, and freeing the input leaves its
    // buffer. The buffer is taken from `input` because FFmpeg may have replaced the one it was
    // given.
    if (input) Av().av_freep(&input->buffer);
    Av().avio_context_free(&input);
  }

  // Gives what is left if that is less than `size`: at offset 8 of 10 bytes, 2 are copied. The
  // next call copies none and must return the end-of-file code, as FFmpeg does not take 0 for the
  // end.
  static int Read(void* opaque, uint8_t* buffer, int size) {
    Native& self = *static_cast<Native*>(opaque);
    const size_t count = self.bytes->copy(reinterpret_cast<char*>(buffer), size, self.offset);
    self.offset += count;
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
  }

  // Keeps `offset` from 0 to the file's size, since `copy` in `Read` throws beyond that. A refused
  // move leaves it as it was.
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    Native& self = *static_cast<Native*>(opaque);
    const int64_t size = std::ssize(*self.bytes);
    // Not a move: FFmpeg is asking for the file's size.
    if (whence == AVSEEK_SIZE) return size;
    const int64_t base = whence == SEEK_CUR ? self.offset : whence == SEEK_END ? size : 0;
    // Compared without adding first, so that a huge offset cannot overflow. At 40 of 100 bytes, a
    // step of -50 is below -40 and refused, while one of 60 lands on the end.
    return offset < -base || offset > size - base ? -1 : self.offset = base + offset;
  }

  // Needs `bytes` to be set, as opening already reads. On false, what was made so far is left to
  // the destructor.
  bool Open(Stream kind) {
    constexpr int kBufferSize = 1 << 14;
    input = Av().avio_alloc_context(static_cast<uint8_t*>(Av().av_malloc(kBufferSize)), kBufferSize, 0, this, Read,
                                    nullptr, Seek);
    // With its own input in place, FFmpeg opens no file by name, hence the null name below.
    format->pb = input;
    // Only plain containers: a playlist could make the library open other files or addresses.
    format->format_whitelist = Av().av_strdup("flac,wav,mp3,ogg,aac,mov,matroska");
    // On failure this frees `format` and sets it to null, which the destructor allows for.
    if (Av().avformat_open_input(&format, nullptr, nullptr, nullptr) < 0 ||
        Av().avformat_find_stream_info(format, nullptr) < 0)
      return false;
    const AVCodec* decoder = nullptr;
    const int index = Av().av_find_best_stream(format, kind == Stream::Audio ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO,
                                               -1, -1, &decoder, 0);
    if (index < 0) return false;
    stream = format->streams[index];
    codec = Av().avcodec_alloc_context3(decoder);
    if (Av().avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
        Av().avcodec_open2(codec, decoder, nullptr) < 0)
      return false;
    // Pictures need no resampler; their scaler is made by `GetPicture`.
    if (kind == Stream::Video) return true;
    return Resample(codec->ch_layout, codec->sample_fmt, codec->sample_rate);
  }

  /// Sets the resampler up for sound of this kind; false if it cannot take it.
  bool Resample(AVChannelLayout& layout, int sampleFormat, int rate) {
    // A made-up rate would keep the resampler busy for minutes, or blow a few bytes up to hours of sound.
    constexpr int kLowestRate = 4'000, kHighestRate = 192'000;
    // Checked before the old resampler is freed, so a frame with a refused rate leaves it usable
    // for later frames of the former kind.
    if (rate < kLowestRate || rate > kHighestRate) return false;
    Av().swr_free(&resampler);
    AVChannelLayout stereo;
    Av().av_channel_layout_default(&stereo, kChannels);
    Av().swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &layout,
                             static_cast<AVSampleFormat>(sampleFormat), rate, 0, nullptr);
    if (!resampler || Av().swr_init(resampler) < 0) {
      Av().swr_free(&resampler);
      return false;
    }
    // Recorded only once the new resampler works. The layout is copied because the original
    // belongs to the codec or to a frame that will be overwritten.
    Av().av_channel_layout_uninit(&resampled.layout);
    Av().av_channel_layout_copy(&resampled.layout, &layout);
    resampled.sampleFormat = sampleFormat;
    resampled.rate = rate;
    return true;
  }

  /// A stream may change its channels, format or rate from one frame to the next (MPEG audio does), and a frame
  /// converted as one of the kind before would be read past its planes.
  bool FitResamplerTo(AVFrame& frame) {
    // The resampler is null after a failed setup, so the next frame tries again whatever
    // `resampled` says.
    const bool isSameKind = resampler && frame.format == resampled.sampleFormat &&
                            frame.sample_rate == resampled.rate &&
                            Av().av_channel_layout_compare(&frame.ch_layout, &resampled.layout) == 0;
    return isSameKind || Resample(frame.ch_layout, frame.format, frame.sample_rate);
  }

  MediaBytes bytes;
  int64_t offset = 0;
  AVIOContext* input = nullptr;
  AVFormatContext* format = Av().avformat_alloc_context();
  // Belongs to `format` and is not freed by itself.
  AVStream* stream = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = Av().av_packet_alloc();
  AVFrame* frame = Av().av_frame_alloc();
  SwrContext* resampler = nullptr;
  /// What the resampler takes.
  struct {
    AVChannelLayout layout{};
    int sampleFormat = AV_SAMPLE_FMT_NONE;
    int rate = 0;
  } resampled;
  SwsContext* scaler = nullptr;
};

// If `Open` fails, the exception destroys `native`, which is already built, and so releases
// everything.
MediaDecoder::MediaDecoder(MediaBytes bytes, Stream stream, const std::string& name)
    : native(std::make_unique<Native>()) {
  Av().av_log_set_level(AV_LOG_QUIET);
  native->bytes = std::move(bytes);
  if (!native->Open(stream))
    throw std::runtime_error(name + (stream == Stream::Audio ? " is not a sound" : " is not a video"));
}

// Defined here because `Native` is incomplete in the header.
MediaDecoder::~MediaDecoder() = default;

double MediaDecoder::Duration() const { return std::max<int64_t>(native->format->duration, 0) / double(AV_TIME_BASE); }

void MediaDecoder::Seek(double seconds) {
  // From seconds to the stream's own units: with a time base of 1/44100, 2 seconds become 88200.
  const auto time = static_cast<int64_t>(seconds / av_q2d(native->stream->time_base));
  Av().av_seek_frame(native->format, native->stream->index, time, AVSEEK_FLAG_BACKWARD);
  // Drops frames from before the jump, and lets a codec that had reached its end take packets
  // again.
  Av().avcodec_flush_buffers(native->codec);
}

std::optional<double> MediaDecoder::Next() {
  Native& n = *native;
  int status;
  // The codec asks for more input with `EAGAIN`. One packet may hold several frames, or a frame
  // may need several packets, so packets are fed only when it asks.
  while ((status = Av().avcodec_receive_frame(n.codec, n.frame)) == AVERROR(EAGAIN)) {
    const bool isAtEnd = Av().av_read_frame(n.format, n.packet) < 0;
    // Packets of other streams are skipped. At the end, a null packet makes the codec hand out the
    // frames it still holds and then report the end, which stops the loop.
    if (isAtEnd || n.packet->stream_index == n.stream->index)
      Av().avcodec_send_packet(n.codec, isAtEnd ? nullptr : n.packet);
    Av().av_packet_unref(n.packet);
  }
  if (status < 0) return std::nullopt;
  // A missing timestamp is negative too, and gives 0.
  return std::max<int64_t>(n.frame->best_effort_timestamp, 0) * av_q2d(n.stream->time_base);
}

void MediaDecoder::AppendSamples(std::vector<int16_t>& samples) {
  // A frame whose kind the resampler cannot take adds nothing.
  if (!native->FitResamplerTo(*native->frame)) return;
  const AVFrame& frame = *native->frame;
  const size_t before = samples.size();
  // An upper bound per channel, counting what the resampler still holds. If it is 2100 and 2048
  // come out, the vector grows by 4200 values and is then cut back to 4096.
  const int room = std::max(Av().swr_get_out_samples(native->resampler, frame.nb_samples), 0);
  samples.resize(before + size_t(room) * kChannels);
  // Taken after `resize`, which may move the samples.
  auto* out = reinterpret_cast<uint8_t*>(samples.data() + before);
  // `extended_data` reaches all planes, where `data` has room for only eight.
  const int count = Av().swr_convert(native->resampler, &out, room, const_cast<const uint8_t**>(frame.extended_data),
                                     frame.nb_samples);
  samples.resize(before + size_t(std::max(count, 0)) * kChannels);
}

Picture MediaDecoder::GetPicture() {
  const AVFrame& frame = *native->frame;
  // The converter writes whole vectors, so it gets a margin that is cut off afterwards.
  constexpr int kMargin = 32;
  Picture padded(frame.width + kMargin, frame.height);
  // Reuses the scaler while size and format stay the same, and replaces it when the stream changes
  // them.
  native->scaler =
      Av().sws_getCachedContext(native->scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  uint8_t* const planes[4] = {&padded.Pixels().data()->r};
  // The row length in bytes includes the margin: a frame 640 wide has rows of 672 pixels, or 2688
  // bytes.
  const int pitches[4] = {padded.Width() * int(sizeof(Pixel))};
  if (native->scaler) Av().sws_scale(native->scaler, frame.data, frame.linesize, 0, frame.height, planes, pitches);
  return padded.Cropped({0, 0, frame.width, frame.height});
}
