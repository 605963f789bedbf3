/*
 * Writes a sound item as the raw samples of its WAV file and as an entry describing them. Each
 * method loads the file from the path for itself, so neither depends on the other having run. The
 * media number has to be set before writeEntry, which builds the stream name from it. An
 * unreadable file adds no samples, yet its entry is still written in full.
 */
#include "fla/CMediaSound.h"

#include "fla/FlaArchive.h"
#include "foundation/image/WaveFile.h"
#include "foundation/util/PathString.h"

namespace quillora {

uint32_t CMediaSound::writeData(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  WaveFile wave;
  if (wave.load(PathString(path_))) archive.writeBytes(wave.samples());
  return archive.size() - start;
}

uint32_t CMediaSound::writeEntry(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeByte(0x05);
  archive.writeCountedText("Media " + std::to_string(mediaNumber_));
  archive.writeCountedText(fileName_);
  archive.writeUInt16(mediaNumber_);
  archive.writeCountedText(path_);
  archive.writeUInt32(flaFileTime(path_));
  archive.writeByte(0x05);
  archive.writeZeros(3);
  archive.writeByte(0x01);
  archive.writeZeros(11);
  archive.writeByte(0x01);
  archive.writeZeros(3);
  archive.writeUInt32(archive.saveTime());
  archive.writeByte(0x04);
  archive.writeZeros(3);
  archive.writeInt32(0);
  archive.writeInt32(0);
  archive.writeRun({0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07});

  // The format block: a sound that cannot be read is described as empty.
  uint8_t format = 0;
  uint32_t sampleFrames = 0;
  WaveFile wave;
  if (wave.load(PathString(path_))) {
    // Bit 0 marks more than one channel, bit 1 marks 16-bit samples, and the next two bits hold
    // the rate; any other rate leaves them 0. Stereo, 16-bit, 44100 Hz gives 1 + 2 + 12 = 15.
    if (wave.channels() > 1) format |= 1;
    if (wave.bitsPerSample() == 16) format |= 2;
    if (wave.sampleRate() == 11025) format |= 4;
    if (wave.sampleRate() == 22050) format |= 8;
    if (wave.sampleRate() == 44100) format |= 12;
    // Turns bytes into frames: 176400 bytes of 16-bit stereo become 88200, then 44100.
    sampleFrames = wave.dataSize();
    if (wave.channels() > 1) sampleFrames /= 2;
    if (wave.bitsPerSample() == 16) sampleFrames /= 2;
  }
  archive.writeByte(format);
  archive.writeByte(0x00);
  archive.writeInt32(static_cast<int32_t>(sampleFrames));
  archive.writeUInt16(0xFFFF);
  archive.writeUInt16(0xFFFF);
  archive.writeInt32(0);
  archive.writeZeros(7);
  return archive.size() - start;
}

}  // namespace quillora
