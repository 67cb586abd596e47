/*
 * Pipes raw RGBA frames into an ffmpeg process whose standard input is `encoder`. Frames must have
 * the size given at the start, as the stream marks no borders between them.
 */
#include "devtools/drive/video_recorder.h"

#include <fmt/format.h>

#include "engine/text/strings.h"

VideoRecorder::VideoRecorder(const std::filesystem::path& file, glm::ivec2 size, int framesPerSecond) {
  const std::filesystem::path target = std::filesystem::absolute(file);
  std::filesystem::create_directories(target.parent_path());
  // yuv420p needs even sides, so the filter pads 375 to 376. The shell reads the path in single
  // quotes: `it's` becomes `'it'\''s'`.
  const std::string command = fmt::format(
      "ffmpeg -loglevel error -y -f rawvideo -pixel_format rgba -video_size {}x{} -framerate {} -i - "
      "-vf 'pad=ceil(iw/2)*2:ceil(ih/2)*2' -c:v libx264 -crf 28 -g 60 -pix_fmt yuv420p -movflags +faststart -bitexact "
      "'{}'",
      size.x, size.y, framesPerSecond, Replace(target.string(), "'", R"('\'')"));
  encoder = popen(command.c_str(), "w");
  if (!encoder) throw std::runtime_error("ffmpeg could not be started");
}

VideoRecorder::~VideoRecorder() {
  if (encoder) pclose(encoder);
}

void VideoRecorder::AddFrame(const Picture& frame) {
  std::fwrite(frame.Pixels().data(), sizeof(Pixel), frame.Pixels().size(), encoder);
}

void VideoRecorder::Finish() {
  // Leaves null behind, so that the destructor does not close the pipe again.
  if (pclose(std::exchange(encoder, nullptr)) != 0) throw std::runtime_error("ffmpeg failed");
}
