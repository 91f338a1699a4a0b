// A method in snake case: the check stops at it.
namespace quillon {

class TLine_Counter {
public:
    int line_count() const { return 0; }
};

} // namespace quillon
