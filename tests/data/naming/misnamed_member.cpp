// A private member without the m_ prefix: the check stops at it.
namespace quillon {

class TLine_Counter {
public:
    int Lines() const { return lines_; }

private:
    int lines_ = 0;
};

} // namespace quillon
