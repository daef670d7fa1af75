/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream in memory, and can save it to
 * disk. Samples enter the Vorbis analysis state, come out as blocks, become packets in the bitrate
 * manager, and are grouped by the Ogg stream into pages that append_page copies to the output.
 * Submitting zero samples marks the end, after which the remaining packets drain and the last page
 * stops the loop.
 */
#include "platform/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include "platform/storage.h"

namespace vt {

namespace {

void append_page(std::vector<unsigned char>& out, const ogg_page& page) {
    // The page only points into memory owned by the Ogg stream, so its bytes are copied before the
    // next call on that stream.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> encode_ogg(const std::vector<float>& samples, int channels, int rate,
                                      const ogg_encode_options& options) {
    std::vector<unsigned char> out;
    if (channels < 1 || channels > 2 || rate <= 0) return out;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, options.quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, options.serial);

    ogg_packet header, header_comm, header_code;
    // The three header packets must precede the audio. They are flushed at once so that audio
    // starts on a fresh page, as Vorbis in Ogg requires.
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comm);
    ogg_stream_packetin(&os, &header_code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0) append_page(out, og);

    // An incomplete last frame is dropped: 5 stereo samples give 2 frames.
    const std::size_t frames = samples.size() / channels;
    const std::size_t block = 4096;
    bool eos = false;
    std::size_t pos = 0;
    while (!eos) {
        // 10000 frames go in as 4096, 4096 and 1808; the next round has n = 0 and ends the stream.
        // Empty input goes straight to that last step.
        std::size_t n = frames - pos < block ? frames - pos : block;
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (std::size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) {
                    float x = samples[(pos + i) * channels + c];
                    buf[c][i] = x > 1.f ? 1.f : (x < -1.f ? -1.f : x);
                }
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        // The encoder buffers samples between calls, so one submission may yield no block or
        // several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos) {
                    if (ogg_stream_pageout(&os, &og) == 0) break;
                    append_page(out, og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything is written; make sure the last page goes out.
            while (ogg_stream_flush(&os, &og) != 0) append_page(out, og);
            eos = true;
        }
    }

    // The vorbis_info is cleared last, since the analysis state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

bool write_ogg_file(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    const ogg_encode_options& options) {
    auto bytes = encode_ogg(samples, channels, rate, options);
    // Returning before the write leaves an existing file untouched when encoding fails.
    if (bytes.empty()) return false;
    // Crash-safe: a crash leaves the old file whole.
    return write_file_atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace vt
