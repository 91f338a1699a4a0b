# Turns the built-in language file into a C++ byte array.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from texts_en.lng; do not edit.\n#include <cstddef>\nnamespace quillon::detail {\nextern const unsigned char builtinTexts[] = {\n${bytes}0};\nextern const std::size_t builtinTextsSize = ${size};\n}\n")
