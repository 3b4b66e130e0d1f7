# cmake -DINPUT=file -DOUTPUT=file.cpp -DNAMESPACE=ns -DFUNCTION=name -P embed-bytes.cmake
# Writes a source file whose function returns the bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Generated from ${name} at build time.\n#include <span>\n\n"
     "namespace ${NAMESPACE} {\nnamespace {\nconst unsigned char kBytes[${size}] = {\n${bytes}};\n}\n\n"
     "std::span<const unsigned char> ${FUNCTION}() { return kBytes; }\n\n}  // namespace ${NAMESPACE}\n")
