// Draws the game's icon: Zimbor's cube face (warm skin, two eyes with a glint, a smile, rosy cheeks, the
// cube's lower rim below the face) on the morning background gradient of the game's first colour
// preset. Shapes are signed distance fields sampled 3 × 3 times per pixel, so edges are smooth at any
// size. Everything lies inside the central 80% circle, so the icon also works as a maskable one.
const hex = (rgb) => [(rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255].map((c) => c / 255);

// The "Morning haze" background corners and its text colour, as the game shows them.
const BACKGROUND = { leftTop: hex(0x9ec5f0), rightTop: hex(0xc9ddf7), leftBottom: hex(0xf6d7c8), rightBottom: hex(0xe9c6e0) };
const SKIN = hex(0xf8d7a4);
const SKIN_LIGHT = hex(0xfde8c4);
const RIM = hex(0xd9a86e);
const INK = hex(0x2e2a4a);
const CHEEK = hex(0xf29a9a);

const mix = (a, b, t) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
const clamp01 = (x) => Math.min(1, Math.max(0, x));

function roundedBox(x, y, cx, cy, half, radius) {
  const qx = Math.abs(x - cx) - half + radius;
  const qy = Math.abs(y - cy) - half + radius;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - radius;
}

function ellipse(x, y, cx, cy, rx, ry) {
  const k = Math.hypot((x - cx) / rx, (y - cy) / ry);
  return (k - 1) * Math.min(rx, ry);
}

// The lower part of a ring: the smile.
function smile(x, y) {
  const cx = 0.5;
  const cy = 0.5;
  const radius = 0.13;
  const angle = Math.atan2(y - cy, x - cx); // y grows downwards: the lower half has positive angles
  const ring = Math.abs(Math.hypot(x - cx, y - cy) - radius) - 0.02;
  const from = (30 * Math.PI) / 180;
  const to = (150 * Math.PI) / 180;
  if (angle >= from && angle <= to) return ring;
  // Round ends.
  const end = (a) => Math.hypot(x - (cx + radius * Math.cos(a)), y - (cy + radius * Math.sin(a))) - 0.02;
  return Math.min(end(from), end(to));
}

// The colour at a point of the unit square (y downwards).
function shade(x, y) {
  let color = mix(mix(BACKGROUND.leftTop, BACKGROUND.rightTop, x), mix(BACKGROUND.leftBottom, BACKGROUND.rightBottom, x), y);
  const cover = (distance, softness = 0.004) => clamp01(0.5 - distance / softness);
  // A soft shadow under the cube.
  color = mix(color, [0.2, 0.18, 0.35], 0.25 * clamp01(0.5 - roundedBox(x, y, 0.5, 0.55, 0.29, 0.09) / 0.06));
  // The cube's lower rim, then its face.
  color = mix(color, RIM, cover(roundedBox(x, y, 0.5, 0.525, 0.28, 0.08)));
  const face = roundedBox(x, y, 0.5, 0.49, 0.28, 0.08);
  color = mix(color, mix(SKIN_LIGHT, SKIN, clamp01((y - 0.2) / 0.55)), cover(face));
  // Cheeks, eyes with a glint, the smile.
  for (const side of [-1, 1]) {
    color = mix(color, CHEEK, 0.45 * cover(ellipse(x, y, 0.5 + side * 0.18, 0.57, 0.045, 0.032), 0.02));
    color = mix(color, INK, cover(ellipse(x, y, 0.5 + side * 0.1, 0.43, 0.04, 0.055)));
    color = mix(color, [1, 1, 1], cover(ellipse(x, y, 0.5 + side * 0.1 + 0.013, 0.41, 0.013, 0.016)));
  }
  color = mix(color, INK, cover(smile(x, y)));
  return color;
}

// The icon as RGBA rows from the top.
export function drawIcon(size) {
  const pixels = new Uint8Array(size * size * 4);
  const SAMPLES = 3;
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < SAMPLES; sy++) {
        for (let sx = 0; sx < SAMPLES; sx++) {
          const c = shade((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size);
          sum[0] += c[0];
          sum[1] += c[1];
          sum[2] += c[2];
        }
      }
      const offset = (py * size + px) * 4;
      for (let i = 0; i < 3; i++) pixels[offset + i] = Math.round((255 * sum[i]) / (SAMPLES * SAMPLES));
      pixels[offset + 3] = 255;
    }
  }
  return pixels;
}
