// libFuzzer's entry to the decoders of outside input; VELORIN_DECODER names one. A decoder may refuse its input by
// throwing, but may not crash, hang, leak or upset a sanitizer.

#include <cstdlib>
#include <map>

#include "engine/media/media_decoder.h"
#include "engine/text/rich_text.h"
#include "net/bundle_manifest.h"
#include "net/protocol/protocol.h"
#include "reading/books/chapter_text.h"
#include "reading/books/epub_book.h"

namespace {

void DecodeEpub(const std::string& bytes) {
  EpubBook book(bytes);
  while (book.ReadChapters(1)) continue;
}

void DecodeEnvelope(const std::string& bytes) {
  if (const auto request = ProtobufSerilizer::DeSerialize<protocol::Msg_C2S>(bytes))
    ProtobufSerilizer::Serialize(*request);
  ProtobufSerilizer::DeSerialize<protocol::Msg_S2C>(bytes);
}

void DecodeSound(const std::string& bytes) {
  MediaDecoder decoder(std::make_shared<const std::string>(bytes), MediaDecoder::Stream::Audio, "input.wav");
  std::vector<int16_t> samples;
  while (decoder.Next()) decoder.AppendSamples(samples);
}

const std::map<std::string, void (*)(const std::string&)> kDecoders = {
    {"txt", [](const std::string& bytes) { BookText::FromPlainText(bytes); }},
    {"epub", DecodeEpub},
    // Few mutations of an archive pass its checksums, so its chapters are also fed directly.
    {"chapter", [](const std::string& bytes) { ChapterText(bytes); }},
    {"envelope", DecodeEnvelope},
    {"rich-text", [](const std::string& bytes) { StripRichText(bytes); }},
    {"wav", DecodeSound},
    {"manifest", [](const std::string& bytes) { BundleManifest::Parse(bytes); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
  const char* name = std::getenv("VELORIN_DECODER");
  const auto decode = kDecoders.at(name ? name : "txt");
  try {
    decode({bytes, size});
  } catch (const std::exception&) {
    return 0;
  }
  return 0;
}
