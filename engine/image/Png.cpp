/*
 * Converts between PNG bytes and RGBA8 pixels in memory with libpng. Decode refuses a wrong
 * signature or an oversized header first, then ReadHeader sets up the conversion, ReadPalette
 * fetches the colours if rows stay indexed, and ReadPixels fills the picture; that order is fixed,
 * as each step relies on libpng's state after the one before. Encode checks the image, chooses a
 * palette, RGB or RGBA layout and lets WriteImage emit it. Both share one scheme for failures:
 * OnError leaves the text in an ErrorSink owned by the caller and jumps back to the setjmp of the
 * running step, which returns false.
 */
#include "engine/image/Png.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_map>

#include <png.h>

#include "engine/base/Log.h"
#include "engine/base/Memory.h"

// libpng reports errors by longjmp. Every function here that calls setjmp keeps only trivially
// destructible locals, and the C++ objects (buffers, the libpng handles' owner) live in the
// caller's frame, which a longjmp never crosses.

namespace pc {

namespace {

// Ancillary chunks are all skipped, so these only bound what a hostile file can make libpng
// buffer before it is skipped.
constexpr png_uint_32 kChunkCacheMax = 64;
constexpr png_alloc_size_t kChunkMallocMax = 1 << 20;

// Carries libpng's message out of a failed call. It sits in the frame of Encode or Decode, so the
// text is still there after the jump; longer messages are cut to 191 characters.
struct ErrorSink {
    char message[192];
};

// libpng requires that an error handler never returns, hence the jump. The text is copied first
// because it may lie in a frame that the jump abandons. A null or empty message is replaced, since
// PngDecoded::ok() takes an empty error for success.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s",
                  message && *message ? message : "invalid PNG data");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void OnRead(png_structp png, png_bytep out, size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Compared with what is left rather than as offset + length, which could wrap around. With
    // size 100 and offset 90, a request for 10 bytes passes and one for 11 is an error.
    if (length > reader->size - reader->offset) {
        png_error(png, "PNG data is truncated");
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// Turns a failed allocation into false, since an exception must not travel through libpng's C
// frames.
bool Append(std::vector<uint8_t>& out, const uint8_t* data, size_t length) noexcept {
    try {
        out.insert(out.end(), data, data + length);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void OnWrite(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    // The error is raised only after Append has returned, so the jump skips no try block and no
    // destructor.
    if (!Append(*out, data, length)) {
        png_error(png, "out of memory");
    }
}

void OnFlush(png_structp) {}

// Owns libpng's read state and frees it on every return path of Decode. Copying is ruled out
// because two owners would free the same structs.
class ReadHandles {
public:
    explicit ReadHandles(ErrorSink* sink)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, sink, OnError, OnWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~ReadHandles() { png_destroy_read_struct(&png_, &info_, nullptr); }
    ReadHandles(const ReadHandles&) = delete;
    ReadHandles& operator=(const ReadHandles&) = delete;

    bool valid() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

class WriteHandles {
public:
    explicit WriteHandles(ErrorSink* sink)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnError, OnWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~WriteHandles() { png_destroy_write_struct(&png_, &info_); }
    WriteHandles(const WriteHandles&) = delete;
    WriteHandles& operator=(const WriteHandles&) = delete;

    bool valid() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

struct Header {
    png_uint_32 width;
    png_uint_32 height;
    int passes;
    /// Rows of 8-bit palette indices, expanded here through `colours` (RGBA in memory order):
    /// a table lookup per pixel, several times quicker than libpng's own expansion.
    bool indexed;
    std::array<uint32_t, 256> colours;
};

// Entries the palette does not define read as opaque black, as libpng reads them.
void ReadPalette(png_structp png, png_infop info, std::array<uint32_t, 256>* colours) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
    }
    // tRNS may list fewer alphas than there are colours. With 3 colours and 1 alpha, entry 0 takes
    // that alpha, entries 1 and 2 get 255, and entries from 3 on are black with 255.
    for (int i = 0; i < 256; ++i) {
        const uint8_t rgba[4] = {
            i < count ? entries[i].red : uint8_t{0}, i < count ? entries[i].green : uint8_t{0},
            i < count ? entries[i].blue : uint8_t{0}, i < alphaCount ? alphas[i] : uint8_t{255}};
        std::memcpy(&(*colours)[i], rgba, 4);
    }
}

// Reads up to the first IDAT and sets up the conversion to RGBA8.
bool ReadHeader(png_structp png, png_infop info, MemoryReader* reader, const PngLimits& limits,
                ZlibChecksum checksum, Header* header) {
    // The jump target is set anew in each step, since a jump into a function that has already
    // returned is undefined.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, reader, OnRead);
    png_set_user_limits(png, static_cast<png_uint_32>(limits.maxWidth),
                        static_cast<png_uint_32>(limits.maxHeight));
    png_set_chunk_cache_max(png, kChunkCacheMax);
    png_set_chunk_malloc_max(png, kChunkMallocMax);
    // Stored pictures are ours: any damage is an error, not something to patch over.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_benign_errors(png, 0);
    if (checksum == ZlibChecksum::Skip) {
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    // Nothing but the pixels and their transparency matters here.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    // Only whole-byte indices in plain row order suit ExpandIndices. Smaller depths pack several
    // indices into a byte and interlaced passes deliver scattered pixels, so those palettes go
    // through libpng's expansion below.
    header->indexed = colorType == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
                      png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    if (header->indexed) {
        header->passes = 1;
        png_read_update_info(png, info);
        header->width = png_get_image_width(png, info);
        header->height = png_get_image_height(png, info);
        // ReadPixels leaves exactly width bytes for the indices at the end of each row; a longer
        // row would run past it.
        if (png_get_rowbytes(png, info) != header->width) {
            png_error(png, "unexpected row layout of palette indices");
        }
        return true;
    }
    // From here each transform closes one gap to 8-bit RGBA. A 16-bit gray pixel without
    // transparency goes from 2 bytes to 1 by scaling, to 3 as RGB and to 4 with the added alpha.
    png_set_expand(png);
    if (png_get_bit_depth(png, info) == 16) {
        png_set_scale_16(png);
    }
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    // png_set_expand already turns a tRNS chunk into an alpha channel, so opaque alpha is added
    // only when the file has neither.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    header->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    // ReadPixels steps through the buffer by width * 4 bytes, so a longer row would make libpng
    // write outside its place.
    if (png_get_rowbytes(png, info) != size_t{header->width} * 4) {
        png_error(png, "unexpected row layout after conversion");
    }
    return true;
}

// Forwards, so that `indices` may be the last quarter of `out`: each pixel written ends before
// the next index read.
void ExpandIndices(const uint8_t* indices, size_t count, const uint32_t* colours, uint8_t* out) {
    size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        // All four indices are read before anything is written, because the write may cover them.
        // With a width of 4 they lie in bytes 12 to 15 of the row and the quad fills bytes 0 to
        // 15.
        const uint32_t quad[4] = {colours[indices[x]], colours[indices[x + 1]],
                                  colours[indices[x + 2]], colours[indices[x + 3]]};
        std::memcpy(out + 4 * x, quad, sizeof quad);
    }
    for (; x < count; ++x) {
        std::memcpy(out + 4 * x, &colours[indices[x]], 4);
    }
}

bool ReadPixels(png_structp png, const Header* header, uint8_t* pixels) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const size_t stride = size_t{header->width} * 4;
    if (header->indexed) {
        // The indices of a row go to its last quarter, then expand forwards over it.
        for (png_uint_32 y = 0; y < header->height; ++y) {
            uint8_t* row = pixels + y * stride;
            uint8_t* indices = row + stride - header->width;
            png_read_row(png, indices, nullptr);
            ExpandIndices(indices, header->width, header->colours.data(), row);
        }
        png_read_end(png, nullptr);
        return true;
    }
    // Each pass fills in only its own pixels, so all passes go over the same rows and add to what
    // the earlier ones left.
    for (int pass = 0; pass < header->passes; ++pass) {
        for (png_uint_32 y = 0; y < header->height; ++y) {
            png_read_row(png, pixels + y * stride, nullptr);
        }
    }
    // Reads on to IEND so that damage after the pixels is caught too.
    png_read_end(png, nullptr);
    return true;
}

int FilterFlags(PngFilter filter) {
    switch (filter) {
    case PngFilter::None:
        return PNG_FILTER_NONE;
    case PngFilter::Sub:
        return PNG_FILTER_SUB;
    case PngFilter::Up:
        return PNG_FILTER_UP;
    case PngFilter::Average:
        return PNG_FILTER_AVG;
    case PngFilter::Paeth:
        return PNG_FILTER_PAETH;
    case PngFilter::Adaptive:
        return PNG_ALL_FILTERS;
    }
    return PNG_FILTER_NONE;
}

bool IsOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

/// A picture's colours as palette entries and each pixel's index; empty when it has more than
/// 256.
struct Palette {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    std::vector<png_byte> indices;

    bool empty() const { return colours.empty(); }
    bool opaque() const {
        return std::all_of(alphas.begin(), alphas.end(), [](png_byte a) { return a == 255; });
    }
};

// Numbers the colours in order of first appearance. The four bytes serve as one key, so the same
// colour with another alpha is another entry, and clear pixels with different colour bytes count
// separately.
Palette FindPalette(const Image& image) {
    constexpr size_t kMaxColours = 256;
    Palette palette;
    std::unordered_map<uint32_t, png_byte> indexOf;
    palette.indices.resize(image.rgba.size() / 4);
    const uint8_t* pixel = image.rgba.data();
    for (png_byte& index : palette.indices) {
        uint32_t key;
        std::memcpy(&key, pixel, 4);
        // The size is read before the insertion, so the first colour gets 0 and the 256th gets
        // 255. The 257th would wrap to 0, but it raises the size to 257 and the search gives up
        // before that index is used.
        auto [found, added] = indexOf.try_emplace(key, static_cast<png_byte>(indexOf.size()));
        if (added) {
            if (indexOf.size() > kMaxColours) {
                return {};
            }
            palette.colours.push_back({pixel[0], pixel[1], pixel[2]});
            palette.alphas.push_back(pixel[3]);
        }
        index = found->second;
        pixel += 4;
    }
    return palette;
}

/// How the rows go to libpng.
struct Layout {
    int colourType;
    /// Opaque RGBA pixels written as RGB (libpng drops the filler byte).
    bool stripFiller;
    const Palette* palette;
};

bool WriteImage(png_structp png, png_infop info, const Image* image, const PngOptions* options,
                const Layout* layout, std::vector<uint8_t>* out) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, OnWrite, OnFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width),
                 static_cast<png_uint_32>(image->height), 8, layout->colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette must be set before png_write_info, which writes PLTE and tRNS ahead of the
    // pixels. tRNS is left out when every alpha is 255, as missing entries read as opaque.
    if (const Palette* palette = layout->palette) {
        png_set_PLTE(png, info, palette->colours.data(), static_cast<int>(palette->colours.size()));
        if (!palette->opaque()) {
            png_set_tRNS(png, info, palette->alphas.data(),
                         static_cast<int>(palette->alphas.size()), nullptr);
        }
    }
    png_set_compression_level(png, options->compressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFlags(options->filter));
    png_write_info(png, info);
    // Comes after png_write_info because writing the header resets libpng's row format; rows then
    // go in as 4 bytes per pixel and leave as 3.
    if (layout->stripFiller) {
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    const bool indexed = layout->palette != nullptr;
    const uint8_t* rows = indexed ? layout->palette->indices.data() : image->rgba.data();
    const size_t stride = size_t(image->width) * (indexed ? 1 : 4);
    for (int y = 0; y < image->height; ++y) {
        png_write_row(png, rows + y * stride);
    }
    png_write_end(png, nullptr);
    return true;
}

std::optional<std::string> EncodeProblem(const Image& image, const PngOptions& options) {
    // The range is checked first: a negative side cast to size_t would become a huge number.
    // WriteImage and FindPalette rely on the byte count tested next, as they walk the pixels
    // without bounds checks.
    if (image.width <= 0 || image.height <= 0 || image.width > PNG_USER_WIDTH_MAX ||
        image.height > PNG_USER_HEIGHT_MAX) {
        return fmt::format("image size {}x{} cannot be stored", image.width, image.height);
    }
    const size_t expected = size_t(image.width) * size_t(image.height) * 4;
    if (image.rgba.size() != expected) {
        return fmt::format("{}x{} image has {} bytes of pixels, expected {}", image.width,
                           image.height, image.rgba.size(), expected);
    }
    if (options.compressionLevel < 0 || options.compressionLevel > 9) {
        return fmt::format("compression level {} is not in 0..9", options.compressionLevel);
    }
    return std::nullopt;
}

// Judged from IHDR, which must come first, before libpng allocates anything. libpng enforces the
// width and height limits as well, but only with a vague message.
std::optional<std::string> SizeProblem(std::span<const uint8_t> bytes, const PngLimits& limits) {
    constexpr size_t kIhdrEnd = 8 + 8 + 8;
    if (bytes.size() < kIhdrEnd || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const auto read32 = [&](size_t at) {
        // PNG stores numbers big-endian: bytes 0, 0, 16, 0 give 16 << 8 = 4096. The 64-bit type
        // keeps a set top bit from turning the value negative.
        return int64_t{bytes[at]} << 24 | int64_t{bytes[at + 1]} << 16 |
               int64_t{bytes[at + 2]} << 8 | int64_t{bytes[at + 3]};
    };
    const int64_t width = read32(16);
    const int64_t height = read32(20);
    if (width > limits.maxWidth) {
        return fmt::format("image width {} is more than the {} allowed", width, limits.maxWidth);
    }
    if (height > limits.maxHeight) {
        return fmt::format("image height {} is more than the {} allowed", height, limits.maxHeight);
    }
    // Both sides are within int by now, so the product cannot overflow int64_t. With the default
    // limits 4096x4096 passes the two checks above, but its 16,777,216 pixels exceed 8,388,608.
    if (width * height > limits.maxPixels) {
        return fmt::format("image is {}x{}, more than the {} pixels allowed", width, height,
                           limits.maxPixels);
    }
    return std::nullopt;
}

PngDecoded Failure(std::string message) {
    return {Image{}, std::move(message)};
}

} // namespace

std::vector<uint8_t> Png::Encode(const Image& image, const PngOptions& options) {
    if (const auto problem = EncodeProblem(image, options)) {
        Log::Error("PNG encode: {}", *problem);
        return {};
    }
    ErrorSink sink{};
    WriteHandles handles(&sink);
    if (!handles.valid()) {
        Log::Error("PNG encode: out of memory");
        return {};
    }
    const Palette palette = options.palette ? FindPalette(image) : Palette{};
    // Starts as the palette layout and is replaced when no palette was asked for or the picture
    // has more than 256 colours.
    Layout layout{PNG_COLOR_TYPE_PALETTE, false, &palette};
    if (palette.empty()) {
        // An opaque picture (every photo) is stored as RGB: smaller, and quicker to compress.
        const bool opaque = IsOpaque(image);
        layout = {opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, opaque, nullptr};
    }
    std::vector<uint8_t> out;
    if (!WriteImage(handles.png(), handles.info(), &image, &options, &layout, &out)) {
        Log::Error("PNG encode: {}", sink.message);
        return {};
    }
    return out;
}

PngDecoded Png::Decode(std::span<const uint8_t> bytes, const PngLimits& limits,
                       ZlibChecksum checksum) {
    constexpr size_t kSignatureSize = 8;
    if (bytes.size() < kSignatureSize || png_sig_cmp(bytes.data(), 0, kSignatureSize) != 0) {
        return Failure("not PNG data (bad signature)");
    }
    if (const auto problem = SizeProblem(bytes, limits)) {
        return Failure(*problem);
    }
    ErrorSink sink{};
    ReadHandles handles(&sink);
    if (!handles.valid()) {
        return Failure("out of memory");
    }
    // libpng keeps pointers to reader and sink, so both stay in this frame until ReadPixels is
    // done.
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    Header header{};
    if (!ReadHeader(handles.png(), handles.info(), &reader, limits, checksum, &header)) {
        return Failure(sink.message);
    }
    if (header.indexed) {
        ReadPalette(handles.png(), handles.info(), &header.colours);
    }
    PngDecoded result;
    // The casts cannot overflow: sides beyond the limits, which are ints, have been refused.
    result.image.width = static_cast<int>(header.width);
    result.image.height = static_cast<int>(header.height);
    try {
        // Every byte is written below.
        result.image.rgba = ReusableBuffers::Take(size_t{header.width} * header.height * 4,
                                                  ReusableBuffers::Contents::Any);
    } catch (const std::bad_alloc&) {
        return Failure("out of memory");
    }
    if (!ReadPixels(handles.png(), &header, result.image.rgba.data())) {
        return Failure(sink.message);
    }
    return result;
}

} // namespace pc
