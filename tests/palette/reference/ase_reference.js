// The swatch exchange library ase-utils beside our reader (it reads and writes files without
// groups only).
//   node ase_reference.js decode FILE   "name<TAB>model<TAB>#rrggbb" a colour, the hex for RGB
//                                        entries only ("-" for the others)
//   node ase_reference.js encode FILE   writes a file of RGB, CMYK and Gray colours and lists
//                                        it in the same form, with the hex of every entry
'use strict';
const fs = require('fs');
const ase = require('ase-utils');

const hex = (values) =>
  '#' + values.map((v) => Math.round(Math.min(1, Math.max(0, v)) * 255).toString(16).padStart(2, '0')).join('');

const [command, file] = process.argv.slice(2);
if (command === 'decode') {
  for (const color of ase.decode(fs.readFileSync(file)).colors)
    console.log(`${color.name}\t${color.model}\t${color.model === 'RGB' ? hex(color.color) : '-'}`);
} else {
  // Values a float holds exactly, so that both sides round the same.
  const colors = [
    {name: 'Rot', model: 'RGB', color: [1, 0, 0], expected: '#ff0000'},
    {name: 'Grün über Blau', model: 'RGB', color: [0, 0.5, 0.25], expected: '#008040'},
    {name: 'Schwarz', model: 'Gray', color: [0], expected: '#000000'},
    {name: 'Hellgrau', model: 'Gray', color: [0.75], expected: '#bfbfbf'},
    {name: 'CMYK-Cyan', model: 'CMYK', color: [1, 0, 0, 0], expected: '#00ffff'},
    {name: 'CMYK halb', model: 'CMYK', color: [0, 0.5, 0, 0.5], expected: '#804080'},
  ];
  fs.writeFileSync(file, ase.encode({version: '1.0', groups: [],
    colors: colors.map((c) => ({name: c.name, model: c.model, color: c.color, type: 'global'}))}));
  for (const color of colors) console.log(`${color.name}\t${color.model}\t${color.expected}`);
}
