// Names as the rule wants them: the check passes.
namespace quillon {

class IPrinter {
public:
    virtual ~IPrinter() = default;
    virtual void Print_Line(int line) = 0;
};

class TLine_Printer : public IPrinter {
public:
    void Print_Line(int line) override { m_lastLine = line; }
    int Last_Line() const { return m_lastLine; }

private:
    int m_lastLine = 0;
};

enum class TPaper_Size { A4, Letter_Size };

int Count_Lines(const TLine_Printer& printer) {
    return printer.Last_Line();
}

} // namespace quillon
