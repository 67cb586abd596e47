#include "engine/media/picture_decoders.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <malloc.h>
#include <png.h>
#include <webp/decode.h>

#include <bit>
#include <csetjmp>
#include <ctime>
#include <stdexcept>

#include "engine/media/picture_size.h"
#include "engine/platform/shared_library.h"

namespace picture_decoders {
namespace {

/// Loaded by the first picture of each format, on the thread that decodes it, rather than by every launch.
class JpegLibrary {
  SharedLibrary library{"libjpeg.so.62"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, jpeg_std_error);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_CreateDecompress);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_destroy_decompress);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_mem_src);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_read_header);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_calc_output_dimensions);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_start_decompress);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_read_scanlines);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_finish_decompress);
};

class PngLibrary {
  SharedLibrary library{"libpng16.so.16"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, png_create_read_struct_2);
  VELORIN_LIBRARY_FUNCTION(library, png_get_mem_ptr);
  VELORIN_LIBRARY_FUNCTION(library, png_set_keep_unknown_chunks);
  VELORIN_LIBRARY_FUNCTION(library, png_create_info_struct);
  VELORIN_LIBRARY_FUNCTION(library, png_destroy_read_struct);
  VELORIN_LIBRARY_FUNCTION(library, png_set_longjmp_fn);
  VELORIN_LIBRARY_FUNCTION(library, png_set_progressive_read_fn);
  VELORIN_LIBRARY_FUNCTION(library, png_get_progressive_ptr);
  VELORIN_LIBRARY_FUNCTION(library, png_process_data);
  VELORIN_LIBRARY_FUNCTION(library, png_progressive_combine_row);
  VELORIN_LIBRARY_FUNCTION(library, png_error);
  VELORIN_LIBRARY_FUNCTION(library, png_get_error_ptr);
  VELORIN_LIBRARY_FUNCTION(library, png_longjmp);
  VELORIN_LIBRARY_FUNCTION(library, png_set_user_limits);
  VELORIN_LIBRARY_FUNCTION(library, png_set_chunk_malloc_max);
  VELORIN_LIBRARY_FUNCTION(library, png_read_info);
  VELORIN_LIBRARY_FUNCTION(library, png_get_image_width);
  VELORIN_LIBRARY_FUNCTION(library, png_get_image_height);
  VELORIN_LIBRARY_FUNCTION(library, png_get_interlace_type);
  VELORIN_LIBRARY_FUNCTION(library, png_set_expand);
  VELORIN_LIBRARY_FUNCTION(library, png_set_strip_16);
  VELORIN_LIBRARY_FUNCTION(library, png_set_gray_to_rgb);
  VELORIN_LIBRARY_FUNCTION(library, png_set_add_alpha);
  VELORIN_LIBRARY_FUNCTION(library, png_set_interlace_handling);
  VELORIN_LIBRARY_FUNCTION(library, png_read_update_info);
  VELORIN_LIBRARY_FUNCTION(library, png_get_rowbytes);
};

class GifLibrary {
  SharedLibrary library{"libgif.so.7"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, DGifOpen);
  VELORIN_LIBRARY_FUNCTION(library, DGifGetRecordType);
  VELORIN_LIBRARY_FUNCTION(library, DGifGetImageDesc);
  VELORIN_LIBRARY_FUNCTION(library, DGifGetLine);
  VELORIN_LIBRARY_FUNCTION(library, DGifGetExtension);
  VELORIN_LIBRARY_FUNCTION(library, DGifGetExtensionNext);
  VELORIN_LIBRARY_FUNCTION(library, DGifExtensionToGCB);
  VELORIN_LIBRARY_FUNCTION(library, DGifCloseFile);
  VELORIN_LIBRARY_FUNCTION(library, GifErrorString);
};

class Budget;
/// The budget of the decode that runs on this thread, for a library that allocates with the C library's functions.
thread_local Budget* decodingBudget = nullptr;

void* CountedMalloc(size_t bytes);
void* CountedCalloc(size_t count, size_t bytes);
void CountedFree(void* block);

/// libwebp takes no allocator: its calls to the C library's are pointed at ones that count, as it is loaded and before
/// it has allocated a block, so that every block that it frees carries what they note.
class WebpLibrary {
  SharedLibrary library{"libwebp.so.7"};
  const bool isCounted = [] {
    const std::pair<std::string_view, void*> counted[] = {{"malloc", reinterpret_cast<void*>(CountedMalloc)},
                                                          {"calloc", reinterpret_cast<void*>(CountedCalloc)},
                                                          {"free", reinterpret_cast<void*>(CountedFree)}};
    RedirectCalls("libwebp.so", counted);
    return true;
  }();

 public:
  VELORIN_LIBRARY_FUNCTION(library, WebPGetFeaturesInternal);
  VELORIN_LIBRARY_FUNCTION(library, WebPInitDecoderConfigInternal);
  VELORIN_LIBRARY_FUNCTION(library, WebPIDecode);
  VELORIN_LIBRARY_FUNCTION(library, WebPIUpdate);
  VELORIN_LIBRARY_FUNCTION(library, WebPIDelete);
};

const JpegLibrary& Jpeg() { return LoadedOnce<JpegLibrary>(); }
const PngLibrary& Png() { return LoadedOnce<PngLibrary>(); }
const GifLibrary& Gif() { return LoadedOnce<GifLibrary>(); }
const WebpLibrary& Webp() { return LoadedOnce<WebpLibrary>(); }

uint64_t BytesOf(uint64_t width, uint64_t height) { return width * height * sizeof(Pixel); }

/// The processor time of the calling thread, which neither another thread's work nor a machine's load lengthens.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// What one decode spends, in bytes held at once and in processor time: its pixels, taken before they are made, and
/// each allocation of its library, which is refused once the budget is spent, so that the library fails the decode.
class Budget {
 public:
  explicit Budget(const Limits& limits) : bytesLeft(limits.mostBytes), endsAt(ThreadTime() + limits.mostTime) {}

  bool Take(uint64_t bytes) {
    if (bytes > bytesLeft) return isOverspent = true;
    bytesLeft -= bytes;
    return false;
  }
  void Give(uint64_t bytes) { bytesLeft += bytes; }
  /// Throws if the bytes are not left.
  void TakeOrThrow(uint64_t bytes) {
    if (Take(bytes)) throw std::runtime_error("it is too large");
  }
  bool IsLate() const { return ThreadTime() > endsAt; }
  /// Why the decode was stopped, if it was.
  const char* Fault() const {
    return isOverspent ? "it takes more memory than a picture may" : IsLate() ? "it takes too long to decode" : nullptr;
  }

  /// An allocator for a library that takes one: each block carries its size before it, for its release.
  void* Allocate(size_t bytes) {
    constexpr size_t kHeader = alignof(std::max_align_t);
    if (bytes > SIZE_MAX - kHeader || Take(bytes + kHeader)) return nullptr;
    auto* block = static_cast<char*>(std::malloc(bytes + kHeader));
    if (!block) {
      Give(bytes + kHeader);
      return nullptr;
    }
    *reinterpret_cast<size_t*>(block) = bytes + kHeader;
    return block + kHeader;
  }
  void Free(void* data) {
    if (!data) return;
    char* block = static_cast<char*>(data) - alignof(std::max_align_t);
    Give(*reinterpret_cast<size_t*>(block));
    std::free(block);
  }

 private:
  uint64_t bytesLeft;
  std::chrono::nanoseconds endsAt;
  bool isOverspent = false;
};

/// Each block that a library without an allocator asks for carries, before it, its size and the decode that counted it,
/// if any: it is refused before it is allocated if the budget has no room, and given back to that decode alone.
struct CountedBlock {
  size_t bytes;
  uint64_t decode;
};
static_assert(sizeof(CountedBlock) % alignof(std::max_align_t) == 0);
thread_local uint64_t decodeNumber = 0, decodesCounted = 0;

void* Counted(void* block, size_t bytes) {
  if (!block) {
    if (decodingBudget) decodingBudget->Give(bytes);
    return nullptr;
  }
  *static_cast<CountedBlock*>(block) = {bytes, decodingBudget ? decodeNumber : 0};
  return static_cast<CountedBlock*>(block) + 1;
}

void* CountedMalloc(size_t bytes) {
  if (bytes > SIZE_MAX - sizeof(CountedBlock)) return nullptr;
  bytes += sizeof(CountedBlock);
  if (decodingBudget && decodingBudget->Take(bytes)) return nullptr;
  return Counted(std::malloc(bytes), bytes);
}

void* CountedCalloc(size_t count, size_t size) {
  if (size > 0 && count > (SIZE_MAX - sizeof(CountedBlock)) / size) return nullptr;
  const size_t bytes = count * size + sizeof(CountedBlock);
  if (decodingBudget && decodingBudget->Take(bytes)) return nullptr;
  return Counted(std::calloc(1, bytes), bytes);
}

void CountedFree(void* data) {
  if (!data) return;
  CountedBlock* block = static_cast<CountedBlock*>(data) - 1;
  if (decodingBudget && block->decode == decodeNumber) decodingBudget->Give(block->bytes);
  std::free(block);
}

/// While it lives, what this thread's libraries allocate with the C library's functions is counted against `budget`.
class Counting {
 public:
  explicit Counting(Budget& budget) {
    decodingBudget = &budget;
    decodeNumber = ++decodesCounted;
  }
  ~Counting() { decodingBudget = nullptr; }
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
};

/// The libraries report a fault by a jump out of their call, back to the frame that set it; what must outlive the
/// jump is made before it is set.
struct JpegErrors {
  jpeg_error_mgr library{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  Budget* budget = nullptr;
  /// The library's own ways of allocating, which the counted ones call.
  jpeg_memory_mgr allocate{};
  jpeg_progress_mgr progress{};
};

JpegErrors& ErrorsOf(j_common_ptr info) { return *reinterpret_cast<JpegErrors*>(info->err); }

[[noreturn]] void Stop(j_common_ptr info, const char* why) {
  auto& errors = ErrorsOf(info);
  std::snprintf(errors.message, sizeof errors.message, "%s", why);
  std::longjmp(errors.jump, 1);
}

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto& errors = ErrorsOf(info);
  if (const char* fault = errors.budget->Fault()) Stop(info, fault);
  errors.library.format_message(info, errors.message);
  std::longjmp(errors.jump, 1);
}

/// One frame header at most, and no stray bytes before a marker, which another reader would take another way.
void WarningIsFatal(j_common_ptr info, int level) {
  if (level < 0) JumpOut(info);
}

/// A photo's encoder writes ten scans or so; each more is another pass over all of its coefficients.
constexpr int kMostJpegScans = 64;

void TakeOrStop(j_common_ptr info, uint64_t bytes) {
  if (ErrorsOf(info).budget->Take(bytes)) Stop(info, "it takes more memory than a picture may");
}

/// Every allocation of the library, counted against the budget. It frees them all together, when the decode ends,
/// so none is given back before. A virtual array is counted whole, as it is made once its size fits what may be used.
void CountJpegAllocations(j_decompress_ptr info, JpegErrors& errors) {
  errors.allocate = *info->mem;
  info->mem->alloc_small = [](j_common_ptr info, int pool, size_t bytes) {
    TakeOrStop(info, bytes);
    return ErrorsOf(info).allocate.alloc_small(info, pool, bytes);
  };
  info->mem->alloc_large = [](j_common_ptr info, int pool, size_t bytes) {
    TakeOrStop(info, bytes);
    return ErrorsOf(info).allocate.alloc_large(info, pool, bytes);
  };
  info->mem->alloc_sarray = [](j_common_ptr info, int pool, JDIMENSION samples, JDIMENSION rows) {
    TakeOrStop(info, (uint64_t{samples} * sizeof(JSAMPLE) + sizeof(JSAMPROW)) * rows);
    return ErrorsOf(info).allocate.alloc_sarray(info, pool, samples, rows);
  };
  info->mem->alloc_barray = [](j_common_ptr info, int pool, JDIMENSION blocks, JDIMENSION rows) {
    TakeOrStop(info, (uint64_t{blocks} * sizeof(JBLOCK) + sizeof(JBLOCKROW)) * rows);
    return ErrorsOf(info).allocate.alloc_barray(info, pool, blocks, rows);
  };
  info->mem->request_virt_sarray = [](j_common_ptr info, int pool, boolean zero, JDIMENSION samples, JDIMENSION rows,
                                      JDIMENSION access) {
    TakeOrStop(info, (uint64_t{samples} * sizeof(JSAMPLE) + sizeof(JSAMPROW)) * rows);
    return ErrorsOf(info).allocate.request_virt_sarray(info, pool, zero, samples, rows, access);
  };
  info->mem->request_virt_barray = [](j_common_ptr info, int pool, boolean zero, JDIMENSION blocks, JDIMENSION rows,
                                      JDIMENSION access) {
    TakeOrStop(info, (uint64_t{blocks} * sizeof(JBLOCK) + sizeof(JBLOCKROW)) * rows);
    return ErrorsOf(info).allocate.request_virt_barray(info, pool, zero, blocks, rows, access);
  };
  // The count above is the limit: the library never needs a file to spill into.
  info->mem->max_memory_to_use = std::numeric_limits<long>::max() / 2;
  // Called for each row of blocks of each scan, and of the output.
  errors.progress.progress_monitor = [](j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostJpegScans)
      Stop(info, "it has too many scans");
    if (ErrorsOf(info).budget->IsLate()) Stop(info, "it takes too long to decode");
  };
  info->progress = &errors.progress;
}

/// Cyan, magenta, yellow and black, in a pixel's four bytes, turned into its colour. A file that Adobe's software
/// wrote, as nearly all are, stores each ink inverted.
void InksToLight(std::span<Pixel> pixels, bool isInverted) {
  for (Pixel& pixel : pixels) {
    // The light that each ink leaves: all of it where there is none.
    const auto left = [&](uint8_t stored) -> unsigned { return isInverted ? stored : 255u - stored; };
    const unsigned black = left(pixel.a);
    const auto light = [&](uint8_t stored) { return static_cast<uint8_t>((left(stored) * black + 127) / 255); };
    pixel = {light(pixel.r), light(pixel.g), light(pixel.b), 255};
  }
}

/// What the coefficients of a picture of several scans take, which are kept whole until its last: a progressive
/// one's, and a baseline one's whose first scan holds fewer than all of its components.
uint64_t JpegCoefficientBytes(const jpeg_decompress_struct& info) {
  const bool isInScans = info.progressive_mode || info.comps_in_scan < info.num_components;
  if (!isInScans && !info.buffered_image) return 0;
  int mostH = 1, mostV = 1;
  for (int i = 0; i < info.num_components; ++i) {
    mostH = std::max(mostH, info.comp_info[i].h_samp_factor);
    mostV = std::max(mostV, info.comp_info[i].v_samp_factor);
  }
  uint64_t bytes = 0;
  for (int i = 0; i < info.num_components; ++i) {
    const jpeg_component_info& component = info.comp_info[i];
    const auto blocks = [](uint64_t side, int factor, int most) {
      const uint64_t count = (side * factor + most * 8 - 1) / (most * 8);
      return (count + factor - 1) / factor * factor;
    };
    bytes += blocks(info.image_width, component.h_samp_factor, mostH) *
             blocks(info.image_height, component.v_samp_factor, mostV) * sizeof(JBLOCK);
  }
  return bytes;
}

/// Sums of pixels, weighted by their alpha, for rows of a picture reduced by a whole factor: one row of it at a time
/// while rows are read in order, or all of it while the passes of an interlaced picture are read.
class Reduction {
 public:
  /// Past this, a sum of a channel could overflow its word.
  static constexpr int kMostFactor = 256;

  Reduction(int width, int rows, int factor)
      : width(width), factor(factor), sums(static_cast<size_t>(width) * rows * 4) {}

  static uint64_t BytesFor(int width, int rows) { return uint64_t(width) * rows * 4 * sizeof(uint32_t); }

  /// A pixel of the source, at `x` of the row that goes into row `row` of those summed here.
  void Add(int x, int row, Pixel pixel) {
    const int target = x / factor;
    if (target >= width) return;
    uint32_t* sum = &sums[(static_cast<size_t>(row) * width + target) * 4];
    sum[0] += uint32_t{pixel.r} * pixel.a;
    sum[1] += uint32_t{pixel.g} * pixel.a;
    sum[2] += uint32_t{pixel.b} * pixel.a;
    sum[3] += pixel.a;
  }

  /// Writes the rows summed into the picture from row `y` on, and begins again.
  void Write(Picture& picture, int y) {
    const uint64_t pixelsEach = uint64_t(factor) * factor;
    const int rows = static_cast<int>(sums.size() / 4 / static_cast<size_t>(width));
    for (int row = 0; row < rows && y + row < picture.Height(); ++row) {
      for (int x = 0; x < width; ++x) {
        const uint32_t* sum = &sums[(static_cast<size_t>(row) * width + x) * 4];
        const uint64_t alpha = sum[3];
        const auto channel = [&](uint64_t weighted) {
          return static_cast<uint8_t>((2 * weighted + alpha) / (2 * alpha));
        };
        picture.At(x, y + row) = alpha == 0 ? Pixel{}
                                            : Pixel{channel(sum[0]), channel(sum[1]), channel(sum[2]),
                                                    static_cast<uint8_t>((2 * alpha + pixelsEach) / (2 * pixelsEach))};
      }
    }
    std::ranges::fill(sums, 0);
  }

 private:
  int width, factor;
  std::vector<uint32_t> sums;
};

}  // namespace

const char* SizeFault(uint64_t width, uint64_t height, uint64_t bytes, const Limits& limits) {
  if (width == 0 || height == 0) return "it has no pixels";
  if (std::max(width, height) > static_cast<uint64_t>(limits.longestSide) || bytes > limits.mostBytes)
    return "it is too large";
  return nullptr;
}

void CheckSize(uint64_t width, uint64_t height, uint64_t bytes, const Limits& limits) {
  if (const char* fault = SizeFault(width, height, bytes, limits)) throw std::runtime_error(fault);
}

int ReductionFor(uint32_t width, uint32_t height, const Limits& limits) {
  if (limits.drawnSide <= 0) return 1;
  return std::clamp<int>(static_cast<int>(std::min(width, height) / static_cast<uint32_t>(limits.drawnSide)), 1,
                         Reduction::kMostFactor);
}

Picture DecodeJpeg(std::string_view bytes, Limits limits) {
  jpeg_decompress_struct info{};
  Budget budget(limits);
  JpegErrors errors{.budget = &budget};
  Picture picture;
  info.err = Jpeg().jpeg_std_error(&errors.library);
  errors.library.error_exit = JumpOut;
  errors.library.emit_message = WarningIsFatal;
  if (setjmp(errors.jump) != 0) {
    Jpeg().jpeg_destroy_decompress(&info);
    throw std::runtime_error(errors.message);
  }
  Jpeg().jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
  CountJpegAllocations(&info, errors);
  Jpeg().jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned long>(bytes.size()));
  Jpeg().jpeg_read_header(&info, TRUE);
  if (std::max(info.image_width, info.image_height) > static_cast<unsigned>(limits.longestSide))
    Stop(reinterpret_cast<j_common_ptr>(&info), "it is too large");
  // The library scales by eighths while it decodes. A picture that is drawn smaller is decoded as large as it is
  // drawn, or smaller still where its pixels and coefficients would not fit the budget together.
  info.scale_num = 1;
  // The library does not turn inks into light: a picture of four inks is read as they are, four bytes a pixel as its
  // colours would be, and turned in its place.
  const bool isInks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = isInks ? JCS_CMYK : JCS_EXT_RGBA;
  const auto reduction = static_cast<unsigned>(ReductionFor(info.image_width, info.image_height, limits));
  const uint64_t coefficientBytes = JpegCoefficientBytes(info);
  // What the library works in beside them, a few rows of each component.
  const uint64_t rowBytes = uint64_t{info.image_width} * info.num_components * 64;
  for (info.scale_denom = std::min(8u, std::bit_floor(reduction));; info.scale_denom *= 2) {
    Jpeg().jpeg_calc_output_dimensions(&info);
    const uint64_t pixelBytes = BytesOf(info.output_width, info.output_height);
    if (pixelBytes + coefficientBytes + rowBytes <= limits.mostBytes || limits.drawnSide == 0 ||
        info.scale_denom == 8) {
      if (budget.Take(pixelBytes)) Stop(reinterpret_cast<j_common_ptr>(&info), "it is too large");
      break;
    }
  }
  Jpeg().jpeg_start_decompress(&info);
  picture = Picture(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW target = reinterpret_cast<JSAMPROW>(&picture.At(0, y));
    Jpeg().jpeg_read_scanlines(&info, &target, 1);
    if (isInks) InksToLight(std::span(&picture.At(0, y), picture.Width()), info.saw_Adobe_marker);
  }
  Jpeg().jpeg_finish_decompress(&info);
  Jpeg().jpeg_destroy_decompress(&info);
  return picture;
}

namespace {

struct PngErrors {
  Budget* budget = nullptr;
  std::string message;
  /// The library warns that a side exceeds its limit, then refuses the header as invalid.
  bool isTooLarge = false;
};

/// What a PNG's decode keeps between the library's calls, which come as its bytes are given to it.
struct PngDecode {
  Limits limits;
  Budget* budget = nullptr;
  Picture picture;
  uint32_t width = 0, height = 0;
  int factor = 1;
  bool isInterlaced = false;
  std::optional<Reduction> reduction;
  /// The rows still to come that carry pixels, each pass's own: once there are none, the image is whole.
  uint64_t rowsLeft = 0;
};

/// The rows of each pass that carry pixels of their own; one pass, all of them, if it is not interlaced.
uint64_t RowsWithPixels(uint32_t width, uint32_t height, bool isInterlaced) {
  if (!isInterlaced) return height;
  uint64_t rows = 0;
  for (int pass = 0; pass < 7; ++pass)
    rows += PNG_PASS_COLS(width, pass) > 0 ? uint64_t{PNG_PASS_ROWS(height, pass)} : 0;
  return rows;
}

void StartPng(png_structp png, png_infop info) {
  auto& decode = *static_cast<PngDecode*>(Png().png_get_progressive_ptr(png));
  const uint32_t width = decode.width = Png().png_get_image_width(png, info);
  const uint32_t height = decode.height = Png().png_get_image_height(png, info);
  // A fault is told through the library, which lets go of what it holds.
  if (const char* fault = SizeFault(width, height, 0, decode.limits)) Png().png_error(png, fault);
  // Every kind of pixel becomes eight bits of red, green, blue and alpha, a colour named transparent among them.
  Png().png_set_expand(png);
  Png().png_set_strip_16(png);
  Png().png_set_gray_to_rgb(png);
  Png().png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  decode.isInterlaced = Png().png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  if (decode.isInterlaced) Png().png_set_interlace_handling(png);
  Png().png_read_update_info(png, info);
  if (Png().png_get_rowbytes(png, info) != width * sizeof(Pixel)) Png().png_error(png, "its pixels do not convert");
  // Whole, an interlaced picture is put together in its own rows. Reduced, it is summed as a whole into the reduced
  // one, pass by pass; a picture in order is summed a row at a time.
  const int factor = decode.factor = ReductionFor(width, height, decode.limits);
  const int reducedWidth = static_cast<int>(width) / factor, reducedHeight = static_cast<int>(height) / factor;
  const int summedRows = decode.isInterlaced ? reducedHeight : 1;
  const uint64_t sumBytes = factor == 1 ? 0 : Reduction::BytesFor(reducedWidth, summedRows);
  if (const char* fault = SizeFault(width, height, BytesOf(reducedWidth, reducedHeight) + sumBytes, decode.limits))
    Png().png_error(png, fault);
  if (decode.budget->Take(BytesOf(reducedWidth, reducedHeight) + sumBytes)) Png().png_error(png, "it is too large");
  decode.picture = Picture(reducedWidth, reducedHeight);
  if (factor > 1) decode.reduction.emplace(reducedWidth, summedRows, factor);
  decode.rowsLeft = RowsWithPixels(width, height, decode.isInterlaced);
}

/// Each row of each pass, in the picture's own width; an interlaced one's row holds the pixels of that pass where they
/// lie, and others between, and comes also for the rows that the pass has no pixels of.
void TakePngRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
  auto& decode = *static_cast<PngDecode*>(Png().png_get_progressive_ptr(png));
  if (decode.budget->IsLate()) Png().png_error(png, "it takes too long to decode");
  if (!row || (decode.isInterlaced && !PNG_ROW_IN_INTERLACE_PASS(y, pass)) || decode.rowsLeft == 0) return;
  const auto* pixels = reinterpret_cast<const Pixel*>(row);
  const int target = static_cast<int>(y) / decode.factor;
  Picture& picture = decode.picture;
  if (decode.factor == 1) {
    if (decode.isInterlaced) {
      Png().png_progressive_combine_row(png, reinterpret_cast<png_bytep>(&picture.At(0, target)), row);
    } else {
      std::copy_n(pixels, picture.Width(), &picture.At(0, target));
    }
  } else if (target < picture.Height()) {
    const int first = decode.isInterlaced ? PNG_PASS_START_COL(pass) : 0;
    const int step = decode.isInterlaced ? PNG_PASS_COL_OFFSET(pass) : 1;
    const int summedRow = decode.isInterlaced ? target : 0;
    for (int x = first; x < picture.Width() * decode.factor; x += step) decode.reduction->Add(x, summedRow, pixels[x]);
    if (!decode.isInterlaced && (y + 1) % decode.factor == 0) decode.reduction->Write(picture, target);
  }
  --decode.rowsLeft;
}

}  // namespace

/// The library is given the bytes a piece at a time, until the image is whole. It inflates no further than a row past
/// its end, and warns of it: whatever data follow, however much they would inflate to, are not read.
Picture DecodePng(std::string_view bytes, Limits limits) {
  Budget budget(limits);
  PngErrors errors{.budget = &budget};
  PngDecode decode{.limits = limits, .budget = &budget};
  // Every block that the library allocates, for itself and for zlib's inflating, is counted.
  png_structp png = Png().png_create_read_struct_2(
      PNG_LIBPNG_VER_STRING, &errors,
      [](png_structp png, png_const_charp message) {
        auto& errors = *static_cast<PngErrors*>(Png().png_get_error_ptr(png));
        const char* fault = errors.budget->Fault();
        errors.message = fault ? fault : errors.isTooLarge ? "it is too large" : message;
        Png().png_longjmp(png, 1);
      },
      [](png_structp png, png_const_charp message) {
        if (std::string_view(message).find("exceeds user limit") != std::string_view::npos)
          static_cast<PngErrors*>(Png().png_get_error_ptr(png))->isTooLarge = true;
      },
      &budget,
      [](png_structp png, png_alloc_size_t bytes) {
        return static_cast<Budget*>(Png().png_get_mem_ptr(png))->Allocate(bytes);
      },
      [](png_structp png, png_voidp block) { static_cast<Budget*>(Png().png_get_mem_ptr(png))->Free(block); });
  if (!png) throw std::runtime_error("the PNG library cannot start");
  png_infop info = Png().png_create_info_struct(png);
  if (!info || setjmp(*Png().png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf))) != 0) {
    Png().png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error(errors.message.empty() ? "it cannot be read" : errors.message);
  }
  // Only the chunks that make the pixels are read: text, profiles and any other are passed over as they come,
  // neither inflated nor kept.
  Png().png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  // The library refuses by the header chunk what exceeds them, and any chunk that would take more.
  Png().png_set_user_limits(png, static_cast<uint32_t>(limits.longestSide), static_cast<uint32_t>(limits.longestSide));
  Png().png_set_chunk_malloc_max(png, 8 << 20);
  Png().png_set_progressive_read_fn(png, &decode, StartPng, TakePngRow, nullptr);
  constexpr size_t kPiece = 64 << 10;
  auto* data = reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data()));
  for (size_t at = 0; at < bytes.size() && (decode.picture.IsEmpty() || decode.rowsLeft > 0); at += kPiece) {
    Png().png_process_data(png, info, data + at, std::min(kPiece, bytes.size() - at));
    if (budget.IsLate()) Png().png_error(png, "it takes too long to decode");
  }
  if (decode.picture.IsEmpty() || decode.rowsLeft > 0) Png().png_error(png, "the file ends early");
  if (decode.factor > 1 && decode.isInterlaced) decode.reduction->Write(decode.picture, 0);
  Png().png_destroy_read_struct(&png, &info, nullptr);
  return std::move(decode.picture);
}

namespace {

struct GifSource {
  std::string_view bytes;
  size_t at = 0;
};

using GifPtr = std::unique_ptr<GifFileType, void (*)(GifFileType*)>;

/// The rows of an interlaced image, in the order that they come: every eighth from the first, every eighth from the
/// fifth, every fourth from the third, every second from the second.
int GifRowOf(int index, int height, bool isInterlaced) {
  if (!isInterlaced) return index;
  constexpr int kFirst[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int rows = height > kFirst[pass] ? (height - kFirst[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (index < rows) return kFirst[pass] + index * kStep[pass];
    index -= rows;
  }
  return height;
}

}  // namespace

Picture DecodeGif(std::string_view bytes, Limits limits) {
  GifSource source{bytes};
  int error = 0;
  const GifPtr gif(Gif().DGifOpen(
                       &source,
                       [](GifFileType* gif, GifByteType* data, int size) {
                         auto& source = *static_cast<GifSource*>(gif->UserData);
                         const size_t given = std::min<size_t>(size, source.bytes.size() - source.at);
                         std::copy_n(source.bytes.data() + source.at, given, data);
                         source.at += given;
                         return static_cast<int>(given);
                       },
                       &error),
                   [](GifFileType* gif) { Gif().DGifCloseFile(gif, nullptr); });
  const auto failure = [&](int code) {
    const char* why = Gif().GifErrorString(code);
    return std::runtime_error(why ? why : "it cannot be read");
  };
  if (!gif) throw failure(error);
  int transparent = NO_TRANSPARENT_COLOR;
  for (GifRecordType record{}; record != IMAGE_DESC_RECORD_TYPE;) {
    if (Gif().DGifGetRecordType(gif.get(), &record) == GIF_ERROR) throw failure(gif->Error);
    if (record == TERMINATE_RECORD_TYPE) throw std::runtime_error("it has no image");
    if (record != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* extension = nullptr;
    if (Gif().DGifGetExtension(gif.get(), &code, &extension) == GIF_ERROR) throw failure(gif->Error);
    GraphicsControlBlock control{.TransparentColor = NO_TRANSPARENT_COLOR};
    if (code == GRAPHICS_EXT_FUNC_CODE && extension &&
        Gif().DGifExtensionToGCB(extension[0], extension + 1, &control) == GIF_OK) {
      transparent = control.TransparentColor;
    }
    while (extension) {
      if (Gif().DGifGetExtensionNext(gif.get(), &extension) == GIF_ERROR) throw failure(gif->Error);
    }
  }
  if (Gif().DGifGetImageDesc(gif.get()) == GIF_ERROR) throw failure(gif->Error);
  const GifImageDesc& image = gif->Image;
  const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
  if (!colours || image.Width <= 0 || image.Height <= 0) throw std::runtime_error("its header cannot be read");
  // The logical screen holds the picture; a writer that left it empty meant the first image's.
  const bool hasScreen = gif->SWidth > 0 && gif->SHeight > 0;
  const int width = hasScreen ? gif->SWidth : image.Left + image.Width;
  const int height = hasScreen ? gif->SHeight : image.Top + image.Height;
  // Reduced, its rows are summed into the reduced picture as they come, a row of it at a time, or, interlaced, all of
  // it: the picture is never held whole beside the reduced one.
  const int factor = ReductionFor(width, height, limits);
  const int reducedWidth = width / factor, reducedHeight = height / factor;
  const int summedRows = image.Interlace ? reducedHeight : 1;
  const uint64_t sumBytes = factor == 1 ? 0 : Reduction::BytesFor(reducedWidth, summedRows);
  const uint64_t bytesHeld = BytesOf(reducedWidth, reducedHeight) + sumBytes + image.Width;
  CheckSize(width, height, bytesHeld, limits);
  Budget budget(limits);
  budget.TakeOrThrow(bytesHeld);
  // The image is decoded as far as the screen's last row, each of its columns whether shown or not: no more of it
  // than a picture within the budget.
  const int rowsShown = std::clamp(height - image.Top, 0, image.Height);
  const int rowsRead = image.Interlace ? image.Height : rowsShown;
  if (BytesOf(image.Width, rowsRead) > limits.mostBytes) throw std::runtime_error("its first image is too large");

  Picture picture(reducedWidth, reducedHeight);
  std::optional<Reduction> reduction;
  if (factor > 1) reduction.emplace(reducedWidth, summedRows, factor);
  // In order, the reduced row that the sums are of, written once a row past it comes, or the image ends.
  int summing = -1;
  std::vector<GifPixelType> line(image.Width);
  for (int index = 0, shown = 0; shown < rowsShown && index < image.Height; ++index) {
    if (budget.IsLate()) throw std::runtime_error("it takes too long to decode");
    if (Gif().DGifGetLine(gif.get(), line.data(), image.Width) == GIF_ERROR) {
      // A file cut short, as a download may be, shows the rows that it has.
      if (index > 0) break;
      throw failure(gif->Error);
    }
    const int y = image.Top + GifRowOf(index, image.Height, image.Interlace);
    if (y >= height) continue;
    ++shown;
    const int target = y / factor;
    if (factor > 1 && target >= reducedHeight) continue;
    if (reduction && !image.Interlace && target != summing) {
      if (summing >= 0) reduction->Write(picture, summing);
      summing = target;
    }
    for (int x = 0; x < image.Width && image.Left + x < width; ++x) {
      const int colour = line[x];
      if (colour == transparent || colour >= colours->ColorCount) continue;
      const GifColorType& rgb = colours->Colors[colour];
      const Pixel pixel{rgb.Red, rgb.Green, rgb.Blue, 255};
      if (reduction) {
        reduction->Add(image.Left + x, image.Interlace ? target : 0, pixel);
      } else {
        picture.At(image.Left + x, y) = pixel;
      }
    }
  }
  if (reduction) reduction->Write(picture, image.Interlace ? 0 : std::max(summing, 0));
  return picture;
}

Picture DecodeWebp(std::string_view bytes, Limits limits) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  WebPDecoderConfig config;
  if (!Webp().WebPInitDecoderConfigInternal(&config, WEBP_DECODER_ABI_VERSION))
    throw std::runtime_error("the WebP library cannot start");
  if (Webp().WebPGetFeaturesInternal(data, bytes.size(), &config.input, WEBP_DECODER_ABI_VERSION) != VP8_STATUS_OK)
    throw std::runtime_error("its header cannot be read");
  if (config.input.has_animation) throw std::runtime_error("it is animated");
  const int width = config.input.width, height = config.input.height;
  const int factor = ReductionFor(width, height, limits);
  const int reducedWidth = width / factor, reducedHeight = height / factor;
  // A lossless picture is decoded whole before it is scaled, and so is an alpha channel, a byte a pixel; a lossy one
  // is decoded and scaled a few rows at a time.
  constexpr int kFormatLossless = 2;
  const uint64_t wholeBytes = config.input.format == kFormatLossless ? BytesOf(width, height)
                              : config.input.has_alpha               ? uint64_t(width) * height
                                                                     : 0;
  constexpr uint64_t kRowsAtOnce = 64;
  CheckSize(width, height, BytesOf(reducedWidth, reducedHeight) + wholeBytes + BytesOf(width, kRowsAtOnce), limits);
  Budget budget(limits);
  budget.TakeOrThrow(BytesOf(reducedWidth, reducedHeight));
  Picture picture(reducedWidth, reducedHeight);
  config.options.use_scaling = factor > 1;
  config.options.scaled_width = reducedWidth;
  config.options.scaled_height = reducedHeight;
  config.output.colorspace = MODE_RGBA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = reinterpret_cast<uint8_t*>(picture.Pixels().data());
  config.output.u.RGBA.stride = reducedWidth * static_cast<int>(sizeof(Pixel));
  config.output.u.RGBA.size = picture.Pixels().size_bytes();
  // Given its bytes a piece at a time, as a PNG is, so that the clock is read between them: a lossy picture of
  // 16383 by 16383 decodes for a second. The decoder is let go before what counts its blocks.
  const Counting counting(budget);
  const std::unique_ptr<WebPIDecoder, void (*)(WebPIDecoder*)> decoder(Webp().WebPIDecode(nullptr, 0, &config),
                                                                       Webp().WebPIDelete);
  if (!decoder) throw std::runtime_error(budget.Fault() ? budget.Fault() : "it cannot be read");
  constexpr size_t kPiece = 64 << 10;
  VP8StatusCode status = VP8_STATUS_SUSPENDED;
  for (size_t given = 0; given < bytes.size() && status == VP8_STATUS_SUSPENDED;) {
    given = std::min(bytes.size(), given + kPiece);
    status = Webp().WebPIUpdate(decoder.get(), data, given);
    if (budget.IsLate()) throw std::runtime_error("it takes too long to decode");
  }
  if (status != VP8_STATUS_OK) throw std::runtime_error(budget.Fault() ? budget.Fault() : "it cannot be read");
  return picture;
}

Picture Decode(std::string_view bytes, const Limits& limits) {
  switch (PictureFormatOf(bytes).value_or(PictureFormat::Bmp)) {
    case PictureFormat::Jpeg: return DecodeJpeg(bytes, limits);
    case PictureFormat::Png: return DecodePng(bytes, limits);
    case PictureFormat::Gif: return DecodeGif(bytes, limits);
    case PictureFormat::Webp: return DecodeWebp(bytes, limits);
    case PictureFormat::Bmp: break;
  }
  throw std::runtime_error("its format is not one that is read");
}

}  // namespace picture_decoders
