#include "terminal/terminal_glyphs.h"

namespace whirligo {

namespace {

// 256 stand-ins, one per code.
constexpr char kAscii[] =
    " oov****@o@mfdd*"   // 0-15
    "><|!PS_|^v><L-^v"   // 16-31
    " !\"#$%&'()*+,-./"  // 32-47
    "0123456789:;<=>?"   // 48-63
    "@ABCDEFGHIJKLMNO"   // 64-79
    "PQRSTUVWXYZ[\\]^_"  // 80-95
    "`abcdefghijklmno"   // 96-111
    "pqrstuvwxyz{|}~^"   // 112-127
    "CueaaaaceeeiiiAA"   // 128-143
    "EaAooouuyOUcLYPf"   // 144-159
    "aiounNao?--%%!<>"   // 160-175
    ".:%|++++++|+++++"   // 176-191
    "++++-++++++++=++"   // 192-207
    "+++++++++++#_[]\""  // 208-223
    "aBGpSsutFOWd8fen"   // 224-239
    "=+><()/~o..vn2# ";  // 240-255

// Line-drawing letters; a blank means none.
constexpr char kLineDrawing[] =
    "    `  ~        "   // 0-15
    "+,      -.+,  -."   // 16-31
    "                "   // 32-47
    "                "   // 48-63
    "                "   // 64-79
    "                "   // 80-95
    "                "   // 96-111
    "                "   // 112-127
    "                "   // 128-143
    "            }   "   // 144-159
    "                "   // 160-175
    " ahxuuukkuxkjjjk"   // 176-191
    "mvwtqnttmlvwtqnv"   // 192-207
    "vwwmmllnnjl0    "   // 208-223
    "   {            "   // 224-239
    " gzy    f~~     ";  // 240-255

static_assert(sizeof kAscii == 257 && sizeof kLineDrawing == 257);

}  // namespace

char Cp437Ascii(unsigned char code) { return kAscii[code]; }

char Cp437LineDrawing(unsigned char code) {
  const char letter = kLineDrawing[code];
  return letter == ' ' ? '\0' : letter;
}

}  // namespace whirligo
