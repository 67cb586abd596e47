// libFuzzer's entry to the decoders of outside input; VELORIN_DECODER names one. A decoder may refuse its input by
// throwing, but may not crash, hang, leak or upset a sanitizer.

#include <arpa/inet.h>
#include <build_paths.h>
#include <sanitizer/allocator_interface.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "core/campaigns/activity_integration_data.h"
#include "engine/io/crypto.h"
#include "engine/io/xml.h"
#include "engine/io/zip.h"
#include "engine/media/media_decoder.h"
#include "engine/media/picture.h"
#include "engine/media/picture_decoders.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf.h"
#include "net/bundle_manifest.h"
#include "net/protocol/catalogue.h"
#include "net/protocol/protocol.h"
#include "net/socket_client.h"
#include "reading/books/chapter_text.h"
#include "reading/books/epub_book.h"
#include "server/core/backend.h"
#include "server/core/domain.h"
#include "server/server.h"
#include "server/transport/dispatcher.h"
#include "server/transport/http_front.h"
#include "tests/support/temporary_folder.h"

namespace {

/// A fault of the server's own is a finding like a crash.
server::Options ServerOptions(const std::filesystem::path& dataFolder) {
  return {
      .contentFolder = VELORIN_CONTENT_FOLDER,
      .dataFolder = dataFolder,
      .clock = [] { return int64_t{1'772'442'000'000}; },
      .onFault =
          [](const std::string& line) {
            std::cerr << "the server faulted: " << line << std::endl;
            std::abort();
          },
  };
}

constexpr char kFuzzClient[] = "127.0.0.1";

/// The server's domains over an empty database, as the gate reaches them.
struct Gate {
  TemporaryFolder data;
  server::Backend backend{ServerOptions(data.Path()), [](server::UserId, const protocol::Msg_S2C&) {}};
  server::Dispatcher dispatcher{backend};

  Gate() { dispatcher.SetOpen(true); }
};

/// What any peer may rely on: every reply is whole, and a request that lacks a required field is refused as such.
void CheckReply(const protocol::Msg_C2S* request, const protocol::Msg_S2C& reply) {
  if (const std::string missing = ProtobufSerilizer::MissingRequired(reply); !missing.empty()) {
    std::cerr << "a reply lacks " << missing << ": " << reply.ShortDebugString() << std::endl;
    std::abort();
  }
  // A request that no handler knows is refused as such before it is read.
  const auto code = reply.commonresult().errorcode();
  const bool isRefusedAsIncomplete =
      reply.has_commonresult() && !reply.commonresult().success() &&
      (code == protocol::ERROR_PROTO_PARAM_NOT_ENOUGH || code == protocol::ERROR_HTTP_PROTO_ERROR);
  if (request && !request->IsInitialized() && !isRefusedAsIncomplete) {
    std::cerr << "a request without " << request->InitializationErrorString() << " got " << reply.ShortDebugString()
              << std::endl;
    std::abort();
  }
}

void DecodeGateForm(const std::string& bytes) {
  static Gate gate;
  const server::WebReply answer = server::AnswerGate(gate.dispatcher, kFuzzClient, bytes);
  if (answer.status == server::HttpStatus::Ok) {
    const auto reply = ProtobufSerilizer::DeSerialize<protocol::Msg_S2C>(Crypto::FromBase64(answer.body).value_or(""));
    if (!reply) {
      std::cerr << "the gate's answer is no reply" << std::endl;
      std::abort();
    }
    CheckReply(nullptr, *reply);
  }
}

/// A request that a guest who has just signed in sends, to reach the handlers past the check of the token.
void DecodeRequest(const std::string& bytes) {
  static Gate gate;
  static const std::string token = [] {
    protocol::Msg_C2S login;
    login.set_protoid(protocol::REQUEST_LOGIN_C2S);
    login.mutable_requestlogin()->set_logintype(protocol::LOGIN_BY_GUEST);
    login.mutable_requestlogin()->set_machinecode("fuzz");
    return gate.backend.Handle(login, kFuzzClient).reply.requestlogin().token();
  }();
  auto request = ProtobufSerilizer::DeSerialize<protocol::Msg_C2S>(bytes);
  // Either would end the guest's login, and with it the reach of every later input.
  if (!request || !request->has_protoid() || request->protoid() == protocol::REQUEST_CANCEL_ACCOUNT_C2S ||
      request->protoid() == protocol::REQUEST_LOGOUT_C2S) {
    return;
  }
  request->set_token(token);
  const protocol::Msg_C2S sent = *request;
  gate.dispatcher.Submit(server::Road::Gate, kFuzzClient, std::move(*request), [&sent](auto answer) {
    if (answer) CheckReply(&sent, answer->reply);
  });
}

/// A plain request to the server's own pages and routes: "METHOD PATH", a line for each header, a blank line, the body.
void DecodeWebRequest(const std::string& bytes) {
  static Gate gate;
  std::istringstream lines(bytes);
  std::string method, path, line;
  lines >> method >> path;
  std::getline(lines, line);
  server::WebRequest request{.client = kFuzzClient};
  while (std::getline(lines, line) && !line.empty()) {
    if (const size_t colon = line.find(": "); colon != line.npos)
      request.headers[line.substr(0, colon)] = line.substr(colon + 2);
  }
  request.body.assign(std::istreambuf_iterator<char>(lines), {});
  gate.backend.Serve(method, path, std::move(request));
}

/// A running server on loopback.
struct LocalServer {
  TemporaryFolder data;
  server::Server server{ServerOptions(data.Path())};
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};

  LocalServer() {
    server.Start();
    const std::string host = server.SocketHost();
    address.sin_port = htons(std::stoi(host.substr(host.find(':') + 1)));
  }
};

/// A new connection to the server. libFuzzer's timer interrupts calls that block.
int ConnectTo(const sockaddr_in& address) {
  while (true) {
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return peer;
    const int error = errno;
    close(peer);
    if (error == EINTR) continue;
    std::cerr << "cannot reach the server: " << std::strerror(error) << std::endl;
    std::abort();
  }
}

/// The bytes go down a socket whole, and the server has read them all once it hangs up.
void DecodeServerFrames(const std::string& bytes) {
  static LocalServer local;
  const int peer = ConnectTo(local.address);
  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t sent = send(peer, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) break;
    rest.remove_prefix(sent);
  }
  shutdown(peer, SHUT_WR);
  char piece[1 << 16];
  for (ssize_t received; (received = recv(peer, piece, sizeof piece, 0)) != 0;) {
    if (received < 0 && errno != EINTR) break;
  }
  close(peer);
}

void DecodeClientFrames(const std::string& bytes) {
  std::string received = bytes;
  std::deque<protocol::Msg_S2C> messages;
  SocketClient::CutFrames(received, messages);
}

void DecodeEpub(const std::string& bytes) {
  EpubBook book(bytes);
  while (book.ReadChapters(1)) continue;
}

/// Every entry of an archive, as a book's are unpacked.
void DecodeZip(const std::string& bytes) {
  const ZipArchive archive(bytes, "input.zip");
  for (const std::string& entry : archive.Entries()) {
    try {
      archive.Read(entry, 64 << 20);
    } catch (const std::runtime_error&) {
    }
  }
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

/// A film from the server: its first frames, as the player shows them.
void DecodeVideo(const std::string& bytes) {
  MediaDecoder decoder(std::make_shared<const std::string>(bytes), MediaDecoder::Stream::Video, "input.mp4");
  for (int frame = 0; frame < 30 && decoder.Next(); ++frame) decoder.GetPicture();
}

/// A picture's decode, held to its budget as to a sanitizer's rules: one that allocates past its bytes, or takes
/// longer than its time, stops the run as a crash does. Whole, or reduced as a cover is, by the length of the input.
void DecodePicture(const std::string& bytes) {
  static std::atomic<int64_t> now, most;
  static const bool isCounting = __sanitizer_install_malloc_and_free_hooks(
      [](const volatile void*, size_t size) {
        const int64_t after = now += static_cast<int64_t>(size);
        for (int64_t before = most; after > before && !most.compare_exchange_weak(before, after);) {
        }
      },
      [](const volatile void* block) {
        now -= static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
      });
  most = now.load();
  const auto startedAt = std::chrono::steady_clock::now();
  try {
    Picture::Decode(bytes, "picture", Picture::kLongestSide, bytes.size() % 2 * 24);
  } catch (const std::runtime_error&) {
  }
  // What the libraries allocate before they take an allocator, and the sanitizer's own slower running.
  constexpr int64_t kBeside = 1 << 20;
  constexpr auto kSlower = std::chrono::milliseconds(500);
  const int64_t peak = most - now;
  const auto took = std::chrono::steady_clock::now() - startedAt;
  if (isCounting && peak > int64_t{picture_decoders::kMostWorkingBytes} + kBeside) {
    std::cerr << "a picture's decode held " << peak << " bytes at once\n";
    std::abort();
  }
  if (took > picture_decoders::kLongestDecode + kSlower) {
    std::cerr << "a picture's decode took " << std::chrono::duration<double>(took).count() << " s\n";
    std::abort();
  }
}

const std::map<std::string, void (*)(const std::string&)> kDecoders = {
    {"txt", [](const std::string& bytes) { BookText::FromPlainText(bytes); }},
    {"epub", DecodeEpub},
    {"zip", DecodeZip},
    // Few mutations of an archive pass its checksums, so its chapters are also fed directly.
    {"chapter", [](const std::string& bytes) { ChapterText::Of(Utf::ToUtf16(bytes)); }},
    {"envelope", DecodeEnvelope},
    {"rich-text", [](const std::string& bytes) { StripRichText(bytes); }},
    {"wav", DecodeSound},
    {"video", DecodeVideo},
    // Covers, avatars, pictures of feedback and of campaigns.
    {"picture", DecodePicture},
    // The documents inside a book, which the archive's checksums keep from most mutations.
    {"xml", [](const std::string& bytes) { XmlElement::Parse(bytes, "input.xml"); }},
    {"manifest", [](const std::string& bytes) { BundleManifest::Parse(bytes); }},
    {"client-frames", DecodeClientFrames},
    {"server-frames", DecodeServerFrames},
    {"gate", DecodeGateForm},
    {"request", DecodeRequest},
    {"web", DecodeWebRequest},
    // A campaign comes as text inside a reply.
    {"campaign", [](const std::string& bytes) { ActivityIntegrationData::ActivityData::Parse(bytes); }},
};

/// Every field set, one of each repeated one, down to a few levels.
void Fill(google::protobuf::Message& message, int depth) {
  using google::protobuf::FieldDescriptor;
  const auto& access = *message.GetReflection();
  for (int i = 0; depth > 0 && i < message.GetDescriptor()->field_count(); ++i) {
    const FieldDescriptor* field = message.GetDescriptor()->field(i);
    const bool many = field->is_repeated();
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_MESSAGE:
        Fill(many ? *access.AddMessage(&message, field) : *access.MutableMessage(&message, field), depth - 1);
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        many ? access.AddString(&message, field, "1") : access.SetString(&message, field, "1");
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        many ? access.AddEnumValue(&message, field, field->enum_type()->value(0)->number())
             : access.SetEnumValue(&message, field, field->enum_type()->value(0)->number());
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        many ? access.AddBool(&message, field, true) : access.SetBool(&message, field, true);
        break;
      case FieldDescriptor::CPPTYPE_INT32:
        many ? access.AddInt32(&message, field, 1) : access.SetInt32(&message, field, 1);
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        many ? access.AddInt64(&message, field, 1) : access.SetInt64(&message, field, 1);
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        many ? access.AddUInt32(&message, field, 1) : access.SetUInt32(&message, field, 1);
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        many ? access.AddUInt64(&message, field, 1) : access.SetUInt64(&message, field, 1);
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        many ? access.AddFloat(&message, field, 1) : access.SetFloat(&message, field, 1);
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        many ? access.AddDouble(&message, field, 1) : access.SetDouble(&message, field, 1);
        break;
    }
  }
}

/// A request of every kind that the protocol has, whole, into the folder, so that the fuzzer starts from each.
void PlantRequests(const std::filesystem::path& folder) {
  const auto* envelope = protocol::Msg_C2S::descriptor();
  for (int i = 0; i < envelope->field_count(); ++i) {
    const auto* kind = envelope->field(i)->message_type();
    if (!kind) continue;
    const std::unique_ptr<google::protobuf::Message> body(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(kind)->New());
    constexpr int kDeepestNesting = 4;
    Fill(*body, kDeepestNesting);
    protocol::Msg_C2S request = protocol::RequestOf(*body);
    request.set_version("1.0.0");
    std::ofstream(folder / kind->name(), std::ios::binary) << request.SerializePartialAsString();
  }
}

}  // namespace

/// `VELORIN_PLANT` names a folder for the requests of every kind, written before libFuzzer reads its corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* folder = std::getenv("VELORIN_PLANT"); folder && *folder) PlantRequests(folder);
  return 0;
}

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
