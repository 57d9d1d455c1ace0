#include "tools/make-sounds/OggWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <vorbis/vorbisenc.h>

namespace np::sounds {
namespace {

// A fixed stream number, so the file is the same each time it is made.
constexpr int kSerial = 0x4E50;
constexpr long kBlock = 4096; // frames handed to the encoder at a time

// Owns the encoder's parts and frees them in order, whatever path leaves writeOgg.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, kSerial);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

} // namespace

bool writeOgg(const std::string& path, const std::vector<double>& samples, int rate, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, rate, quality) != 0) return false;
    vorbis_comment_add_tag(&e.comment, "TITLE", "Neon Park");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return false;
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;

    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) writePage(out, page); // the audio starts on a page of its own

    // Pulls every packet the encoder has ready into pages.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page)) writePage(out, page);
            }
        }
    };
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        const long n = long(std::min<std::size_t>(kBlock, samples.size() - at));
        float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
        for (long i = 0; i < n; ++i) buffer[0][i] = float(std::clamp(samples[at + std::size_t(i)], -1.0, 1.0));
        vorbis_analysis_wrote(&e.dsp, int(n));
        drain();
    }
    vorbis_analysis_wrote(&e.dsp, 0); // the end of the stream
    drain();
    while (ogg_stream_flush(&e.stream, &page)) writePage(out, page);
    return bool(out);
}

} // namespace np::sounds
