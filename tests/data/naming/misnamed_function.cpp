// A function in lowerCamel: the check stops at it.
namespace quillon {

int countLines(int lines) {
    return lines;
}

} // namespace quillon
