/*
 * Builds PNG files and pictures for the image tests. WriteRawPng drives libpng directly, so a test
 * can have colour types, bit depths and chunks of its choosing, with the output gathered in a byte
 * vector. The chunk helpers find, build and patch chunks in finished files; they share the
 * big-endian accessors, and a chunk's length field must be right before its CRC is recomputed.
 */
#include "PngFixtures.h"

#include <csetjmp>

#include <gtest/gtest.h>

namespace pc::test {

namespace {

// libpng hands back the pointer given to png_set_write_fn, here the output vector, and each call
// adds to its end.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Keeps no C++ objects of its own across setjmp; the caller owns them.
bool WriteInto(png_structp png, png_infop info, const RawPng* raw, png_bytepp rows, png_textp text,
               std::vector<uint8_t>* out) {
    // libpng reports an error by jumping back here with a nonzero value, so this has to run before
    // the libpng calls below.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, raw->width, raw->height, raw->bitDepth, raw->colorType,
                 raw->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!raw->palette.empty()) {
        png_set_PLTE(png, info, raw->palette.data(), static_cast<int>(raw->palette.size()));
    }
    // The list may be shorter than the palette; palette entries beyond it stay opaque.
    if (!raw->paletteAlpha.empty()) {
        png_set_tRNS(png, info, raw->paletteAlpha.data(),
                     static_cast<int>(raw->paletteAlpha.size()), nullptr);
    }
    if (raw->transparent) {
        png_set_tRNS(png, info, nullptr, 0, &*raw->transparent);
    }
    if (raw->ancillaryChunks) {
        png_set_gAMA(png, info, 1.0);
        png_set_text(png, info, text, 1);
        png_time time{2024, 5, 6, 7, 8, 9};
        png_set_tIME(png, info, &time);
    }
    png_write_info(png, info);
    // Takes whole rows even for an interlaced file, since png_write_image makes the Adam7 passes
    // itself.
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// Samples per pixel; plain grey and palette pictures fall to the default of one.
int Channels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xffffffff;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The mask is all ones when the low bit is set and zero otherwise, which applies the
            // polynomial without a branch.
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

} // namespace

std::vector<uint8_t> WriteRawPng(const RawPng& raw) {
    // Rows are rounded up to whole bytes: 3 grey pixels of 1 bit give (3 + 7) / 8 = 1 byte, 3 RGB
    // pixels of 16 bits give 18.
    const size_t rowBytes = (size_t(raw.width) * Channels(raw.colorType) * raw.bitDepth + 7) / 8;
    EXPECT_EQ(raw.rows.size(), rowBytes * raw.height) << "rows do not match the declared size";
    std::vector<png_bytep> rows;
    for (int y = 0; y < raw.height; ++y) {
        rows.push_back(const_cast<png_bytep>(raw.rows.data() + y * rowBytes));
    }
    // png_text holds non-const char pointers, so the strings are local arrays that outlive the
    // write.
    char key[] = "Comment";
    char value[] = "tufted in the test";
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = key;
    text.text = value;

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = WriteInto(png, info, &raw, rows.data(), &text, &out);
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written) << "libpng refused the test picture";
    return out;
}

Image TestPicture(int width, int height) {
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap modulo 256. Pixel (1, 1) becomes 48, 93, 46, 80.
            image.rgba.push_back(static_cast<uint8_t>(x * 37 + y * 11));
            image.rgba.push_back(static_cast<uint8_t>((x * y * 7) ^ 0x5a));
            image.rgba.push_back(static_cast<uint8_t>((x + y) * 23));
            image.rgba.push_back(static_cast<uint8_t>(x * 50 + y * 30));
        }
    }
    return image;
}

size_t FindChunk(const std::vector<uint8_t>& png, std::string_view type) {
    // Starts behind the 8-byte signature and steps by the data length plus 12 bytes for length,
    // type and CRC.
    for (size_t offset = 8; offset + 12 <= png.size();) {
        if (std::string_view(reinterpret_cast<const char*>(&png[offset + 4]), 4) == type) {
            return offset;
        }
        offset += 12 + GetBigEndian32(png, offset);
    }
    return std::string_view::npos;
}

std::vector<uint8_t> MakeChunk(std::string_view type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk(12 + data.size());
    PutBigEndian32(chunk, 0, static_cast<uint32_t>(data.size()));
    std::copy(type.begin(), type.end(), chunk.begin() + 4);
    std::copy(data.begin(), data.end(), chunk.begin() + 8);
    // Has to come last, as the CRC covers the type and data copied above.
    FixChunkCrc(chunk, 0);
    return chunk;
}

void FixChunkCrc(std::vector<uint8_t>& png, size_t offset) {
    const uint32_t length = GetBigEndian32(png, offset);
    // The CRC covers type and data but not the length field, and sits right behind the data.
    PutBigEndian32(png, offset + 8 + length, Crc32(&png[offset + 4], 4 + length));
}

uint32_t GetBigEndian32(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
           uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

void PutBigEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

} // namespace pc::test
