// FNV-1a, 64 bits, over bytes, as 16 hex digits: the checksum of menger-frames --sum over a
// frame's pixel bytes in memory order (B, G, R, 0). A plain script for the page, a module for
// node (the page's tests).
'use strict';

function fnv1a64(bytes) {
  const prime = 0x100000001b3n;
  let hash = 0xcbf29ce484222325n;
  for (let k = 0; k < bytes.length; ++k) {
    hash = BigInt.asUintN(64, (hash ^ BigInt(bytes[k])) * prime);
  }
  return hash.toString(16).padStart(16, '0');
}

if (typeof module === 'object') {
  module.exports = { fnv1a64 };
}
