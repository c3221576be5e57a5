// Pictures of the programs' windows in the page, and how close two pictures
// are.
import { readFileSync } from 'node:fs';
import path from 'node:path';

import { readPng } from './png.mjs';

// The picture of a canvas of the page, as the program drew it (the WebGL
// contexts keep their frame after presenting it).
export async function canvasPicture(page, selector) {
  const url = await page.$eval(selector, (canvas) => canvas.toDataURL('image/png'));
  return readPng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// A picture the native program drew, written by tools/web-tests.sh.
export function referencePicture(name) {
  const dir = process.env.ORVEX_WEB_REFERENCE;
  if (!dir) throw new Error('ORVEX_WEB_REFERENCE is not set: tools/web-tests.sh makes the native pictures');
  return readPng(readFileSync(path.join(dir, name)));
}

// The mean absolute difference of the colour channels (levels of 255) and
// the share of pixels of which a channel differs by more than `far`.
export function difference(a, b, far = 8) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`pictures of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let sum = 0;
  let farPixels = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const p = a.pixel(x, y);
      const q = b.pixel(x, y);
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p[c] - q[c]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > far) ++farPixels;
    }
  }
  const pixels = a.width * a.height;
  return { mean: sum / (3 * pixels), farShare: farPixels / pixels };
}

// An uncompressed BMP file of 8 (with its palette), 24 or 32 bits a pixel,
// as the button pictures are; refused otherwise. { width, height,
// pixel(x, y) -> [r, g, b, 255] }, (0, 0) at the top left.
export function readBmp(file) {
  if (file.length < 54 || file.toString('latin1', 0, 2) !== 'BM') throw new Error('not a BMP file');
  const offset = file.readUInt32LE(10);
  const headerSize = file.readUInt32LE(14);
  const width = file.readInt32LE(18);
  const rawHeight = file.readInt32LE(22);
  const bits = file.readUInt16LE(28);
  const compression = file.readUInt32LE(30);
  if (![8, 24, 32].includes(bits) || compression !== 0 || width <= 0 || rawHeight === 0) {
    throw new Error(`unsupported BMP: ${bits} bits, compression ${compression}`);
  }
  const height = Math.abs(rawHeight);
  const stride = Math.ceil((width * bits) / 32) * 4;
  if (offset + stride * height > file.length) throw new Error('BMP pixel data runs past the end');
  const colours = bits === 8 ? file.readUInt32LE(46) || 256 : 0;
  const palette = 14 + headerSize;
  if (palette + 4 * colours > offset) throw new Error('BMP palette overlaps its pixels');
  return {
    width,
    height,
    pixel(x, y) {
      const row = offset + (rawHeight > 0 ? height - 1 - y : y) * stride;
      let at = row + x * (bits / 8);
      if (bits === 8) {
        if (file[at] >= colours) throw new Error('BMP colour index outside its palette');
        at = palette + 4 * file[at];
      }
      return [file[at + 2], file[at + 1], file[at], 255];
    },
  };
}
