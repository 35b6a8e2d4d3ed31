// The level of a stereo 16-bit mix in 10 ms windows (441 frames at 44100 Hz): the root mean
// square of each channel, as the page reports it.
import {readFileSync} from 'node:fs';

export function wavLevels(path) {
  const wav = readFileSync(path);
  let at = 12;
  while (at < wav.length && wav.toString('latin1', at, at + 4) !== 'data')
    at += 8 + wav.readUInt32LE(at + 4);
  if (at >= wav.length) throw new Error(path + ': no data chunk');
  const length = Math.min(wav.readUInt32LE(at + 4), wav.length - at - 8);
  const samples = new Int16Array(wav.buffer.slice(wav.byteOffset + at + 8,
                                                  wav.byteOffset + at + 8 + length));
  const rms = [];
  for (let w = 0; (w + 1) * 441 * 2 <= samples.length; ++w) {
    let l = 0, r = 0;
    for (let i = w * 441; i < (w + 1) * 441; ++i) {
      l += samples[2 * i] ** 2;
      r += samples[2 * i + 1] ** 2;
    }
    rms.push(Math.sqrt(l / 441), Math.sqrt(r / 441));
  }
  return rms;
}
