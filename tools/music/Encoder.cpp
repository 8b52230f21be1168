/*
 * Encodes a stereo buffer to an Ogg Vorbis file. Samples go through libvorbis analysis into
 * blocks, the bitrate manager turns blocks into packets, and the Ogg stream gathers packets into
 * pages that are written as they fill. The three header packets must go in before any audio.
 */
#include "Encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace music {

namespace {

constexpr int kSerial = 0x4d555331;
constexpr int kChunk = 4096;

// Header and body are separate buffers that must land back to back; a short write of either counts
// as failure.
bool WritePage(std::FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, size_t(page.header_len), file) == size_t(page.header_len) &&
         std::fwrite(page.body, 1, size_t(page.body_len), file) == size_t(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const Stereo& audio, float quality) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, 44100, quality) != 0) return false;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "song");
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  // Once a write fails, the short-circuit skips later writes, but the loops still drain the
  // encoder and reach the cleanup below.
  bool ok = true;
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  // Flushing forces out a partly filled page, so audio starts on a fresh page as Ogg Vorbis
  // requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file.get(), page);

  const size_t total = audio.left.size();
  for (size_t pos = 0;; pos += kChunk) {
    // 10000 samples go in as 4096, 4096 and 1808, then a pass with n = 0 closes the stream. Empty
    // audio goes straight to that last pass.
    const size_t n = pos < total ? std::min<size_t>(kChunk, total - pos) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, int(n));
      std::copy_n(audio.left.begin() + long(pos), n, buffer[0]);
      std::copy_n(audio.right.begin() + long(pos), n, buffer[1]);
    }
    vorbis_analysis_wrote(&dsp, int(n));  // 0 marks the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) ok = ok && WritePage(file.get(), page);
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file.get(), page);

  // The block and the analysis state depend on the info struct, so that one is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ok;
}

}  // namespace music
