/* The page's unpacker: the program's WebAssembly is in the page as one LZ4
   block (cmake/web_page.py makes it), about half its size, and this small
   module of its own, compiled for wasm32 with nothing else linked in,
   unpacks it in the page's head before the program's module is compiled.
   Reading fewer characters of the page saves more than unpacking costs
   (about 0.6 ms for 300 KB).

   An LZ4 block is a run of sequences, each:
     token       one byte: literal count in its high 4 bits, match length
                 less 4 in its low 4 bits; 15 in either says more follows
     [count]     literal count more: bytes added while each is 255
     literals    copied as they are
     offset      two bytes, little-endian: how far back the match starts
     [length]    match length more, as for the literal count
   The last sequence ends after its literals: it has no offset and no
   match. A match may overlap what it writes (offset below its length):
   it repeats the bytes before it.

   Copies go eight bytes at a time and may write up to 7 bytes past their
   end and read up to 7 past their source: the caller leaves that much room
   after the output, and reading past the input reads memory the page owns.
   Everything else is checked: a block that would read past its input,
   write past the output or point before the output's start is refused. */

typedef unsigned char byte;
typedef unsigned long long word;

enum {
  kLiteralShift = 4,
  kLengthMask = 15,    /* a 4-bit count of 15 continues in the bytes after */
  kMoreFollows = 255,  /* a continuation byte that is not the last */
  kMinMatch = 4,       /* the shortest match, not counted in the token */
  kChunk = 8
};

static void CopyChunk(byte* to, const byte* from) {
  word chunk;
  __builtin_memcpy(&chunk, from, kChunk);
  __builtin_memcpy(to, &chunk, kChunk);
}

/* A 4-bit count, continued: false when the input ends within it. */
static int ReadCount(const byte** in, const byte* end, unsigned* count) {
  if (*count != kLengthMask) return 1;
  unsigned more;
  do {
    if (*in >= end) return 0;
    more = *(*in)++;
    *count += more;
  } while (more == kMoreFollows);
  return 1;
}

/* Unpacks the block at [in, in + in_size) to out, which holds out_size bytes
   and 7 more of room; the number of bytes unpacked, or -1 when the block is
   not a well-formed one that fits. */
__attribute__((export_name("unpack")))
int unpack(const byte* in, int in_size, byte* out, int out_size) {
  const byte* in_end = in + in_size;
  byte* at = out;
  byte* out_end = out + out_size;
  for (;;) {
    if (in >= in_end) return -1;
    unsigned token = *in++;
    unsigned literals = token >> kLiteralShift;
    if (!ReadCount(&in, in_end, &literals)) return -1;
    if ((unsigned)(in_end - in) < literals || (unsigned)(out_end - at) < literals) return -1;
    for (unsigned done = 0; done < literals; done += kChunk) CopyChunk(at + done, in + done);
    in += literals;
    at += literals;
    if (in == in_end) return (int)(at - out);  /* the last sequence */

    if (in_end - in < 2) return -1;
    unsigned offset = in[0] | (unsigned)in[1] << 8;
    in += 2;
    if (offset == 0 || (unsigned)(at - out) < offset) return -1;
    unsigned length = token & kLengthMask;
    if (!ReadCount(&in, in_end, &length)) return -1;
    length += kMinMatch;
    if ((unsigned)(out_end - at) < length) return -1;
    const byte* from = at - offset;
    if (offset >= kChunk) {
      for (unsigned done = 0; done < length; done += kChunk) CopyChunk(at + done, from + done);
    } else {
      /* Nearer than a chunk: byte by byte, each byte perhaps one just written. */
      for (unsigned done = 0; done < length; ++done) at[done] = from[done];
    }
    at += length;
  }
}
