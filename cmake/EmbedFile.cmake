# Writes a C++ source holding a file's bytes as an array, so the program needs no file at run
# time (the browser build has no file system to read one from).
# cmake -DINPUT=font.ttf -DOUTPUT=font.cpp -DSYMBOL=kFontData -P EmbedFile.cmake
# defines, in namespace engine: extern const unsigned char SYMBOL[]; and SYMBOLSize.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
# Sixteen bytes a line keeps the generated file readable and its lines short.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Generated at build time from ${name}; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace engine {\n"
  "extern const unsigned char ${SYMBOL}[];\n"
  "extern const std::size_t ${SYMBOL}Size;\n"
  "alignas(4) const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
  "const std::size_t ${SYMBOL}Size = ${size};\n"
  "}  // namespace engine\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
