/*
 * Encodes samples fetched from a callback into an Ogg Vorbis file at variable bitrate. Samples go
 * to the analysis in chunks, come out as blocks, become packets, and are gathered into pages that
 * are written to the file. The headers must go first, and a write of zero samples ends the stream.
 * A failed page write stops the encoding and makes the result false.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

bool WritePage(std::FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, file) ==
             static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}

// The encoder's state, torn down in reverse order of set-up.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool ready = false;

  Encoder(int channels, int rate, const OggOptions& options) {
    vorbis_info_init(&info);
    // Returning here leaves `ready` false, so the destructor clears only `info`, the one member
    // set up by then.
    if (vorbis_encode_init_vbr(&info, channels, rate, options.quality) != 0) return;
    vorbis_comment_init(&comment);
    if (!options.title.empty()) vorbis_comment_add_tag(&comment, "TITLE", options.title.c_str());
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, options.serial);
    ready = true;
  }
  ~Encoder() {
    if (ready) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      vorbis_comment_clear(&comment);
    }
    vorbis_info_clear(&info);
  }

  bool WriteHeaders(std::FILE* file) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing forces out pages that are not yet full, so the audio starts on a fresh page, as the
    // format requires.
    while (ogg_stream_flush(&stream, &page) != 0)
      if (!WritePage(file, page)) return false;
    return true;
  }

  // Encodes whatever the analysis has buffered and writes the finished pages.
  bool Drain(std::FILE* file) {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        // Unlike a flush, this yields a page only once enough data has gathered; the rest waits in
        // `stream` for later packets.
        while (ogg_stream_pageout(&stream, &page) != 0)
          if (!WritePage(file, page)) return false;
      }
    }
    return true;
  }
};

}  // namespace

bool WriteOggVorbis(const std::string& path, int channels, int rate, int64_t frames,
                    const SampleFunction& sample, const OggOptions& options) {
  Encoder encoder(channels, rate, options);
  // Checked before the file is opened, so rejected settings leave an existing file untouched.
  if (!encoder.ready) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = encoder.WriteHeaders(file);
  constexpr int kChunk = 4096;
  for (int64_t done = 0; ok && done < frames; done += kChunk) {
    // The last chunk may be shorter: 10000 frames go as 4096, 4096 and 1808.
    int count = static_cast<int>(std::min<int64_t>(kChunk, frames - done));
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < count; ++i) buffer[c][i] = sample(done + i, c);
    vorbis_analysis_wrote(&encoder.dsp, count);
    ok = encoder.Drain(file);
  }
  vorbis_analysis_wrote(&encoder.dsp, 0);  // end of stream
  ok = ok && encoder.Drain(file);          // the end-of-stream packet flushes the last page
  // fclose comes first in the condition so that the file is closed after a failure too; it can
  // also fail itself, when buffered bytes cannot be written.
  return std::fclose(file) == 0 && ok;
}
