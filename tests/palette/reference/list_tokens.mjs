// Lists the colour tokens of a design-token file as Style Dictionary reads them, one
// "name<TAB>#rrggbb" line each, in its order. A token is a colour by its own or its group's
// $type, or as a reference to a colour token (Style Dictionary resolves the value, not the
// type). A text value is turned into hex by Style Dictionary's color/hex transform; an object
// value in sRGB by its components, which must agree with its hex.
import StyleDictionary from 'style-dictionary';

const sd = new StyleDictionary({
  source: [process.argv[2]],
  log: {verbosity: 'silent', warnings: 'disabled'},
  platforms: {list: {transforms: ['color/hex']}},
});
const dictionary = await sd.getPlatformTokens('list');
const byPath = new Map(dictionary.allTokens.map((token) => [token.path.join('.'), token]));

function typeOf(token, hops = 0) {
  if (token.$type) return token.$type;
  const reference = /^\{(.*)\}$/.exec(token.original.$value ?? '');
  const target = reference && byPath.get(reference[1]);
  return target && hops < 64 ? typeOf(target, hops + 1) : undefined;
}

const hex = (fraction) => Math.round(fraction * 255).toString(16).padStart(2, '0');

for (const token of dictionary.allTokens) {
  if (typeOf(token) !== 'color') continue;
  let value = token.$value;
  if (typeof value === 'object') {
    if (value.colorSpace !== 'srgb') throw new Error(`${token.name}: not sRGB`);
    const fromComponents = '#' + value.components.map(hex).join('');
    if (value.hex && value.hex.toLowerCase() !== fromComponents)
      throw new Error(`${token.path.join('.')}: hex ${value.hex}, components ${fromComponents}`);
    value = fromComponents;
  }
  console.log(`${token.path[token.path.length - 1]}\t${value.toLowerCase()}`);
}
