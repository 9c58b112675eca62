/*
 * Encodes a buffer of interleaved float samples into one Ogg Vorbis file on disk. Samples pass
 * through the Vorbis analysis state in chunks, come back as blocks, become packets, and leave the
 * Ogg stream as pages. The three header packets have to enter the stream before audio does, and a
 * zero-length write at the end closes it.
 */
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>

namespace soundgen {

bool WriteOgg(const char* path, const std::vector<float>& samples, int channels, float quality) {
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path);
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, SampleRate, quality) != 0) {
        std::fprintf(stderr, "soundgen: the encoder refused %d channels at quality %.2f\n", channels,
                     quality);
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    // The title tag is the file name with its extension: "out/click.ogg" gives "click.ogg".
    const char* slash = std::strrchr(path, '/');
    vorbis_comment_add_tag(&comment, "TITLE", slash ? slash + 1 : path);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7e55a7a); // a fixed serial keeps the files identical run to run
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces out pages that are not yet full, because Vorbis in Ogg requires the first
    // audio packet to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
    }
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t chunk = 4096;
    bool finished = false;
    for (std::size_t at = 0; !finished;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next count is 0, which signals the end.
        const std::size_t count = std::min(chunk, frames - at);
        if (count == 0) {
            // Zero tells the encoder that no more input follows, so it can mark the last packet as
            // end of stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder wants one array per channel, hence the de-interleaving: in stereo, frame
            // 4097 of the right channel is sample 8195.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t f = 0; f < count; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = std::clamp(
                        samples[(at + f) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)],
                        -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
                    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Leaves the loop after the closing write even if no page carried the end mark.
        if (count == 0) finished = true;
    }
    // The block goes before the state it was made from, and info goes last because that state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    const bool ok = std::fclose(file) == 0;
    if (!ok) std::fprintf(stderr, "soundgen: writing %s failed\n", path);
    return ok;
}

} // namespace soundgen
