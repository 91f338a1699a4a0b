// A record without the T prefix: the check stops at it.
namespace quillon {

struct Line_Counter {
    int lines = 0;
};

} // namespace quillon
