// Compares the CSS colour reader and writer with culori: random colours in every notation,
// inside and outside sRGB, read by both (culori mapping into sRGB with the CSS gamut mapping),
// and every written text read back by culori.
//
//   node css_culori.mjs path/to/css_lines path/to/node_modules
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';

const [tool, modules] = process.argv.slice(2);
const require = createRequire(path.join(modules, 'x.js'));
const culori = require('culori');
const toSrgb = culori.toGamut('rgb', 'oklch');

// A fixed pseudo-random sequence, so that a failure can be repeated.
let seed = 12345;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const pick = (lo, hi, digits = 3) => (lo + random() * (hi - lo)).toFixed(digits);

const generators = {
    hex: () => '#' + Math.floor(random() * 0x1000000).toString(16).padStart(6, '0'),
    rgb: () => `rgb(${pick(0, 255, 0)} ${pick(0, 255, 1)} ${pick(0, 100, 1)}%)`,
    legacyRgb: () => `rgba(${pick(0, 255, 0)}, ${pick(0, 255, 0)}, ${pick(0, 255, 0)}, 0.5)`,
    hsl: () => `hsl(${pick(-720, 720, 2)} ${pick(0, 100, 2)}% ${pick(0, 100, 2)}%)`,
    hslTurn: () => `hsl(${pick(0, 2, 3)}turn ${pick(0, 100, 1)}% ${pick(0, 100, 1)}%)`,
    hwb: () => `hwb(${pick(0, 360, 2)}deg ${pick(0, 60, 2)}% ${pick(0, 60, 2)}%)`,
    lab: () => `lab(${pick(0, 100, 2)} ${pick(-125, 125, 2)} ${pick(-125, 125, 2)})`,
    lch: () => `lch(${pick(0, 100, 2)}% ${pick(0, 150, 2)} ${pick(0, 360, 2)})`,
    oklab: () => `oklab(${pick(0, 1, 4)} ${pick(-0.4, 0.4, 4)} ${pick(-0.4, 0.4, 4)})`,
    oklch: () => `oklch(${pick(0, 1, 4)} ${pick(0, 0.4, 4)} ${pick(0, 360, 2)})`,
    oklchRad: () => `oklch(${pick(0, 100, 2)}% ${pick(0, 100, 1)}% ${pick(0, 6.28, 3)}rad)`,
};
for (const space of ['srgb', 'srgb-linear', 'display-p3', 'a98-rgb', 'prophoto-rgb', 'rec2020',
    'xyz', 'xyz-d50', 'xyz-d65']) {
    generators[space] = () => `color(${space} ${pick(-0.1, 1.1, 4)} ${pick(-0.1, 1.1, 4)} ${pick(-0.1, 1.1, 4)})`;
}
const names = Object.keys(culori.colorsNamed);

const texts = [];
for (const [kind, make] of Object.entries(generators)) {
    for (let i = 0; i < 2000; ++i)
        texts.push([kind, make()]);
}
for (const name of names)
    texts.push(['named', name]);

const run = spawnSync(tool, { input: texts.map(t => t[1]).join('\n') + '\n', maxBuffer: 1 << 28 });
if (run.status !== 0) {
    console.error(`${tool} failed: ${run.stderr}`);
    process.exit(1);
}
const lines = run.stdout.toString().trimEnd().split('\n');
if (lines.length !== texts.length) {
    console.error(`expected ${texts.length} lines, got ${lines.length}`);
    process.exit(1);
}

const channels = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
const distance = (a, b) => Math.max(...channels(a).map((v, i) => Math.abs(v - channels(b)[i])));
// Inside sRGB only rounded, outside mapped into it.
const deltaEOK = (a, b) => culori.differenceEuclidean('oklab')(a, b);
const hexOf = color =>
    culori.formatHex(culori.displayable(color) ? culori.clampRgb(color) : toSrgb(color)).toUpperCase();

let failures = 0;
const fail = message => {
    if (++failures <= 30)
        console.error(message);
};
// culori rounds a channel that is a half in decimal (rgb(50% …) is 127.5) as its floating
// point value falls, either way: one step apart is the same colour, except where no
// arithmetic is involved.
const exactKinds = new Set(['hex', 'named']);

// Whether our colour is culori's reading of a colour: inside sRGB within `steps` a channel.
// Outside, culori bisects the chroma without the CSS mapping's early end at a clipped colour
// within the just noticeable difference (deltaEOK 0.02) of the reduced one, even for a colour
// a fraction of a step outside, which the CSS mapping only clips: each result is within that
// difference of a colour on the same line, the two within twice that. Near black, where one
// step is a larger difference than that, three steps are allowed.
function agree(hex, color, steps) {
    const theirs = hexOf(color);
    if (culori.displayable(color))
        return distance(hex, theirs) <= steps;
    return deltaEOK(hex, theirs) <= 0.04 || distance(hex, theirs) <= 3;
}
for (let i = 0; i < texts.length; ++i) {
    const [kind, text] = texts[i];
    const fields = lines[i].split('\t');
    if (fields[0] === 'error') {
        fail(`${text}: not read (${fields[1]})`);
        continue;
    }
    const [hex, alpha, mapped, ...written] = fields;
    const parsed = culori.parse(text);
    const expected = hexOf(parsed);
    if (!agree(hex, parsed, exactKinds.has(kind) ? 0 : 1))
        fail(`${text}: ${hex}, culori ${expected} (deltaEOK ${deltaEOK(hex, expected)})`);
    else if (mapped === '1' && culori.displayable(parsed))
        fail(`${text}: mapped into sRGB, but culori finds it inside`);
    const expectedAlpha = parsed.alpha === undefined ? 1 : parsed.alpha;
    if (Math.abs(Number(alpha) - expectedAlpha) > 1e-6)
        fail(`${text}: alpha ${alpha}, culori ${expectedAlpha}`);
    for (const w of written) {
        if (!agree(hex, culori.parse(w), 1))
            fail(`${text}: written ${w} reads as ${hexOf(culori.parse(w))} in culori, not ${hex}`);
    }
}
console.log(`${texts.length} texts compared, ${failures} differences`);
process.exit(failures === 0 ? 0 : 1);
