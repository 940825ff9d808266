// The work of bench/css_bench.cpp in JavaScript with culori, for the ratios in
// bench/css_culori.sh: the same 256 texts of each notation read into 8-bit sRGB (mapped into
// it as CSS does where needed) and the same 256 colours written.
//
//   node css_culori.mjs MODULES bench [MS]  one line a case, "name nanoseconds", MS each
//   node css_culori.mjs MODULES lines N     N input lines, every notation in turn
//   node css_culori.mjs MODULES convert     each line of standard input as #rrggbb, as
//                                           tintalo --convert does
import { createRequire } from 'node:module';
import path from 'node:path';

const [modules, mode, parameter] = process.argv.slice(2);
const culori = createRequire(path.join(modules, 'x.js'))('culori');
const toSrgb = culori.toGamut('rgb', 'oklch');
const toOklch = culori.converter('oklch');
const toHsl = culori.converter('hsl');
const toHwb = culori.converter('hwb');

const kInputs = 256;
const inputColor = i => Number((BigInt(i) * 2654435761n) & 0xffffffffn) >>> 8;
const f = (v, d) => v.toFixed(d);

function texts(kind) {
    const out = [];
    for (let i = 0; i < kInputs; ++i) {
        const c = inputColor(i);
        const r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
        const h = (i * 37) % 360, s = (i * 13) % 101, l = (i * 7) % 101;
        out.push({
            hex: () => '#' + c.toString(16).padStart(6, '0'),
            rgb: () => `rgb(${r} ${g} ${b})`,
            'rgb-legacy': () => `rgba(${r}, ${g}, ${b}, 0.5)`,
            hsl: () => `hsl(${h} ${s}% ${l}%)`,
            hwb: () => `hwb(${h} ${f(s / 2, 0)}% ${f(l / 2, 0)}%)`,
            lab: () => `lab(${f(l, 2)} ${f(s - 50, 2)} ${f(h / 4 - 45, 2)})`,
            lch: () => `lch(${f(l, 2)} ${f(s / 2, 2)} ${f(h, 2)})`,
            oklab: () => `oklab(${f(l / 100, 3)} ${f((s - 50) / 500, 3)} ${f((h - 180) / 900, 3)})`,
            oklch: () => `oklch(${f(0.3 + (i % 50) / 100, 2)} ${f(0.2 + (i % 20) / 100, 2)} ${h})`,
            'display-p3': () => `color(display-p3 ${f(r / 255, 3)} ${f(g / 255, 3)} ${f(b / 255, 3)})`,
        }[kind]());
    }
    return out;
}

// Text to 8-bit sRGB, as the reader gives it.
const read = text => {
    const color = culori.parse(text);
    return culori.formatHex(culori.displayable(color) ? culori.clampRgb(color) : toSrgb(color));
};

const colors = [];
for (let i = 0; i < kInputs; ++i)
    colors.push(culori.parse('#' + inputColor(i).toString(16).padStart(6, '0')));
const writers = {
    rgb: c => culori.formatRgb(c),
    hsl: c => culori.formatHsl(toHsl(c)),
    hwb: c => culori.formatCss(toHwb(c)),
    oklch: c => culori.formatCss(toOklch(c)),
};

const kinds = ['hex', 'rgb', 'rgb-legacy', 'hsl', 'hwb', 'lab', 'lch', 'oklab', 'oklch', 'display-p3'];

if (mode === 'lines') {
    const all = kinds.map(texts);
    const out = [];
    for (let i = 0; i < Number(parameter); ++i)
        out.push(all[i % kinds.length][(i / kinds.length | 0) % kInputs]);
    process.stdout.write(out.join('\n') + '\n');
    process.exit(0);
}
if (mode === 'convert') {
    const chunks = [];
    for await (const chunk of process.stdin)
        chunks.push(chunk);
    const lines = Buffer.concat(chunks).toString().split('\n');
    if (lines[lines.length - 1] === '')
        lines.pop();
    const out = lines.map(line => {
        try {
            return read(line).toUpperCase();
        } catch {
            return '';
        }
    });
    process.stdout.write(out.join('\n') + '\n');
    process.exit(0);
}

const budget = parameter || '1000';
let sink = 0;
function time(name, inputs, work) {
    const until = performance.now() + Number(budget);
    let calls = 0;
    // Warm-up, then whole rounds through the inputs until the time is used up.
    for (const x of inputs)
        sink += work(x).length;
    const start = performance.now();
    do {
        for (const x of inputs)
            sink += work(x).length;
        calls += inputs.length;
    } while (performance.now() < until);
    console.log(`${name} ${(((performance.now() - start) * 1e6) / calls).toFixed(1)}`);
}

for (const kind of kinds)
    time(`BM_CssRead/${kind}`, texts(kind), read);
for (const [name, write] of Object.entries(writers))
    time(`BM_CssWrite/${name}`, colors, write);
if (sink === 0)
    console.log('nothing done');
