/*
 * Writes a PNG in a single compression pass with deflate's predefined codes, so no code tables are
 * derived from the image or stored. png_encode_fast puts a zero filter byte before each row and
 * hands the rows to deflate_fixed. That looks for an earlier copy of the coming bytes at up to
 * three places, sends matches or single bytes through bit_writer, and closes with a checksum of
 * its input. put_chunk then frames each part of the file with its length and CRC. The lookup
 * tables are built on first use and shared by later calls.
 */
#include "platform/png_fast.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vt {

namespace {

// ---- Checksums

std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

// Passing an earlier result as crc continues the checksum over further bytes, because the
// inversion on entry undoes the one on return.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = make_crc_table();
    crc ^= 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

std::uint32_t adler32(const std::uint8_t* p, std::size_t n) {
    // For the single byte 97 both sums become 98, and the result is 0x00620062.
    std::uint32_t a = 1, b = 0;
    while (n > 0) {
        const std::size_t chunk = n < 5552 ? n : 5552;  // no overflow before the modulo
        for (std::size_t i = 0; i < chunk; ++i) {
            a += p[i];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
        p += chunk;
        n -= chunk;
    }
    return (b << 16) | a;
}

// ---- Bits, least significant first

class bit_writer {
public:
    explicit bit_writer(std::string& out) : out_(out) {}
    void put(std::uint32_t bits, int count) {
        // The value must have no bits set at or above count, since they would mix with the bits
        // that follow. Fewer than 8 bits stay pending between calls: put(1, 1) and then put(1, 2)
        // leave binary 011 with fill_ at 3.
        acc_ |= static_cast<std::uint64_t>(bits) << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            out_.push_back(static_cast<char>(acc_ & 0xff));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    void flush() {
        // The unused high bits of the last byte go out as zeros.
        if (fill_ > 0) out_.push_back(static_cast<char>(acc_ & 0xff));
        acc_ = 0;
        fill_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t acc_ = 0;
    int fill_ = 0;
};

// Deflate sends Huffman codes from their top bit, while bit_writer sends the lowest bit first, so
// codes are stored reversed: the 8-bit code 0x30 becomes 0x0c. Extra bits are plain numbers and
// are not reversed.
std::uint32_t reverse_bits(std::uint32_t code, int len) {
    std::uint32_t r = 0;
    for (int i = 0; i < len; ++i) r |= ((code >> i) & 1u) << (len - 1 - i);
    return r;
}

// The fixed literal/length code, bit-reversed for the LSB-first stream.
struct fixed_codes {
    std::array<std::uint16_t, 288> code{};
    std::array<std::uint8_t, 288> len{};
    std::array<std::uint8_t, 30> dist{};
    fixed_codes() {
        // Symbols 286 and 287 have codes but are not emitted; the highest symbol deflate_fixed
        // sends is 257 + 28 = 285.
        for (int v = 0; v < 288; ++v) {
            std::uint32_t c;
            int l;
            if (v < 144) c = 0x30 + v, l = 8;
            else if (v < 256) c = 0x190 + (v - 144), l = 9;
            else if (v < 280) c = v - 256, l = 7;
            else c = 0xc0 + (v - 280), l = 8;
            code[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(reverse_bits(c, l));
            len[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(l);
        }
        for (int d = 0; d < 30; ++d) dist[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(reverse_bits(d, 5));
    }
};

constexpr std::uint16_t len_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t len_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t dist_base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                         193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t dist_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct length_tables {
    std::array<std::uint8_t, 259> code{};  // length -> index into len_base
    std::array<std::uint8_t, 32769> dcode{};
    length_tables() {
        for (int i = 0; i < 29; ++i) {
            // A range ends just before the next base. Index 27 therefore stops at 257, and length
            // 258 belongs to index 28, which has no extra bits.
            const int hi = i == 28 ? 258 : len_base[i + 1] - 1;
            for (int l = len_base[i]; l <= hi && l <= 258; ++l) code[static_cast<std::size_t>(l)] = static_cast<std::uint8_t>(i);
        }
        code[258] = 28;
        for (int i = 0; i < 30; ++i) {
            const int hi = i == 29 ? 32768 : dist_base[i + 1] - 1;
            for (int d = dist_base[i]; d <= hi; ++d) dcode[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(i);
        }
    }
};

std::uint32_t read32(const std::uint8_t* p) {
    std::uint32_t v;
    // Copying avoids an unaligned read. The host's byte order affects only the hash slot, since
    // matches are compared byte by byte.
    std::memcpy(&v, p, 4);
    return v;
}

// A zlib stream of `data` (rows of `stride` bytes): one final block with the fixed codes.
void deflate_fixed(const std::uint8_t* data, std::size_t n, std::size_t stride, std::string& out) {
    static const fixed_codes fc;
    static const length_tables lt;
    out.push_back(static_cast<char>(0x78));
    out.push_back(static_cast<char>(0x01));
    bit_writer bw(out);
    bw.put(1, 1);  // final block
    bw.put(1, 2);  // fixed codes
    auto literal = [&](std::uint32_t v) { bw.put(fc.code[v], fc.len[v]); };

    constexpr int hash_bits = 15;
    // Each slot holds the latest position entered for its hash, or -1 for none. Positions fit 32
    // bits because png_can_hold limits the sides: the largest input is 65537 * 16384 = 1073758208
    // bytes.
    std::vector<std::int32_t> head(std::size_t{1} << hash_bits, -1);
    // The multiplication wraps at 32 bits, and its top 15 bits index head.
    auto hash = [](std::uint32_t v) { return (v * 2654435761u) >> (32 - hash_bits); };

    std::size_t i = 0;
    while (i < n) {
        std::size_t best = 0, dist = 0;
        // The hash reads four bytes, so with fewer left no match is sought and they go out as
        // literals.
        if (i + 4 <= n) {
            const std::uint32_t h = hash(read32(data + i));
            const std::int32_t cand = head[h];
            head[h] = static_cast<std::int32_t>(i);
            // The pixel before and the one above are the likeliest matches in an image;
            // then the hashed place.
            const std::size_t tries[3] = {i >= 4 ? i - 4 : i, i >= stride ? i - stride : i,
                                          cand >= 0 ? static_cast<std::size_t>(cand) : i};
            // A place that does not exist was set to i and is skipped here, as is one beyond
            // deflate's reach of 32768 bytes. From 8192 pixels of width the stride is at least
            // 32769, so the row above is no longer usable.
            for (std::size_t c : tries) {
                if (c >= i || i - c > 32768) continue;
                const std::size_t limit = n - i < 258 ? n - i : 258;
                // A match may run past i into the bytes it is producing, which deflate allows:
                // with distance 4, one pixel can repeat for up to 258 bytes.
                std::size_t l = 0;
                while (l < limit && data[c + l] == data[i + l]) ++l;
                // On a tie the earlier candidate stays, so the previous pixel wins with its short
                // distance.
                if (l > best) best = l, dist = i - c;
            }
        }
        // Deflate has no match shorter than 3 bytes.
        if (best >= 3) {
            // Length 12 has index 8 with base 11, so symbol 265 goes out, then 12 - 11 = 1 in one
            // extra bit.
            const int lc = lt.code[best];
            literal(257 + static_cast<std::uint32_t>(lc));
            if (len_extra[lc]) bw.put(static_cast<std::uint32_t>(best - len_base[lc]), len_extra[lc]);
            // Distance 1000 has index 19 with base 769, so the 5-bit code for 19 goes out, then
            // 231 in 8 extra bits.
            const int dc = lt.dcode[dist];
            bw.put(fc.dist[static_cast<std::size_t>(dc)], 5);
            if (dist_extra[dc]) bw.put(static_cast<std::uint32_t>(dist - dist_base[dc]), dist_extra[dc]);
            // Positions inside the match are not entered in head, which saves time but hides them
            // from later hash lookups.
            i += best;
        } else {
            literal(data[i]);
            ++i;
        }
    }
    literal(256);  // end of block
    // The checksum starts on a byte boundary, so pending bits must go out first. It covers the
    // uncompressed input and is stored high byte first.
    bw.flush();
    const std::uint32_t a = adler32(data, n);
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((a >> s) & 0xff));
}

void put_be32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

void put_chunk(std::string& out, const char type[4], const std::string& body) {
    // The length counts the body alone, while the CRC covers the type and the body; start
    // therefore lies after the length field.
    put_be32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += body;
    // The pointer is taken after the appends, which may move the string's buffer. The CRC is
    // computed before put_be32 begins to append it.
    const auto* p = reinterpret_cast<const std::uint8_t*>(out.data() + start);
    put_be32(out, crc32(p, out.size() - start));
}

}  // namespace

std::string png_encode_fast(const rgba_image& image) {
    if (!png_can_hold(image)) return {};
    // With the filter byte each row takes row + 1 bytes: a 2 by 2 image gives 2 * 9 = 18 bytes.
    // That sum is also the stride for deflate_fixed, so a match one stride back lands on the same
    // column.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;

    // Rows with their filter byte (0: none).
    std::vector<std::uint8_t> raw((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* dst = raw.data() + static_cast<std::size_t>(y) * (row + 1);
        dst[0] = 0;
        std::memcpy(dst + 1, image.pixels.data() + static_cast<std::size_t>(y) * row, row);
    }

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put_be32(ihdr, static_cast<std::uint32_t>(image.width));
    put_be32(ihdr, static_cast<std::uint32_t>(image.height));
    ihdr.push_back(8);  // bits per channel
    ihdr.push_back(6);  // RGBA
    ihdr.push_back(0);  // deflate
    ihdr.push_back(0);  // adaptive filtering
    ihdr.push_back(0);  // no interlace
    put_chunk(out, "IHDR", ihdr);
    std::string idat;
    // A quarter of the raw size is only a starting capacity; the string grows if the data
    // compresses less well.
    idat.reserve(raw.size() / 4);
    deflate_fixed(raw.data(), raw.size(), row + 1, idat);
    put_chunk(out, "IDAT", idat);
    put_chunk(out, "IEND", std::string());
    return out;
}

}  // namespace vt
