// The element tree of project files that nest deeper than one element per row.
#include "shell/core/Xml_Tree.h"

#include <gtest/gtest.h>

using namespace quillon;

namespace {

// One document's bytes, the name of its top-level element, and whether that element is expected as
// the first node.
struct Root_Case {
    const char* name;
    QByteArray bytes;
    const char* element; // the top-level element
    bool first;          // whether it is the document's first node
};

class Xml_Tree_Root : public ::testing::TestWithParam<Root_Case> {};

TEST_P(Xml_Tree_Root, Is_The_Top_Level_Element_And_Says_Whether_It_Comes_First) {
    const Root_Case& c = GetParam();
    TXml_Node element;
    bool first = true;
    // first starts out true, so the false cases show that Read_Xml_Document sets it.
    ASSERT_FALSE(Read_Xml_Document(c.bytes, QStringLiteral("f.xml"), element, first));
    EXPECT_EQ(element.name, QLatin1String(c.element));
    EXPECT_EQ(first, c.first);
    TXml_Node root;
    ASSERT_FALSE(Read_Xml_Tree(c.bytes, QStringLiteral("f.xml"), root));
    // Read_Xml_Tree is expected to name its root only when the element comes first; otherwise the
    // root stays unnamed.
    EXPECT_EQ(root.name, c.first ? QLatin1String(c.element) : QLatin1String());
}

// Leading blanks and a trailing comment leave the element first. A declaration, a comment or a
// processing instruction before it do not.
INSTANTIATE_TEST_SUITE_P(Cases, Xml_Tree_Root,
                         ::testing::Values(Root_Case{"element_first", "<R><a/></R><!--after-->", "R", true},
                                           Root_Case{"declaration_first", "<?xml version=\"1.0\"?><R/>", "R",
                                                     false},
                                           Root_Case{"comment_first", "<!--c--><R/>", "R", false},
                                           Root_Case{"instruction_first", "<?p x?><R/>", "R", false},
                                           Root_Case{"blank_first", "  \n<R/>", "R", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Xml_Tree, Keeps_Children_In_Order_And_Attribute_Texts_As_Written) {
    // Line breaks of a certificate survive as character references; a raw one in an attribute
    // is a blank by the rules of XML.
    const QByteArray bytes =
        "<R><L a=\"x&amp;y &lt;&#10;z\" b=\"1\n2\" c=\"&#xE9;\xc3\xa9\"><v n=\"1\"/><w/><v n=\"2\"/>"
        "</L><L/></R>";
    TXml_Node root;
    ASSERT_FALSE(Read_Xml_Tree(bytes, QStringLiteral("f.xml"), root));
    ASSERT_EQ(root.children.size(), 2);
    const TXml_Node* list = root.Child(QLatin1String("L"));
    ASSERT_TRUE(list);
    // Entity references are decoded, and &#10; becomes a real line feed.
    EXPECT_EQ(list->Value(QLatin1String("a")), QStringLiteral("x&y <\nz"));
    EXPECT_EQ(list->Value(QLatin1String("b")), QStringLiteral("1 2"));
    // The numeric reference and the raw UTF-8 bytes both read as é.
    EXPECT_EQ(list->Value(QLatin1String("c")), QStringLiteral("\u00e9\u00e9"));
    EXPECT_FALSE(list->Has(QLatin1String("d")));
    ASSERT_EQ(list->children.size(), 3);
    EXPECT_EQ(list->children[2].Value(QLatin1String("n")), QStringLiteral("2"));
    // Children keep document order, with w between the two v elements, and Child returns the first
    // one of a name.
    EXPECT_EQ(list->Child(QLatin1String("v"))->Value(QLatin1String("n")), QStringLiteral("1"));
}

// Values that repeat from row to row are shared; every row still reads its own.
TEST(Xml_Tree, Each_Row_Reads_Its_Own_Values_Also_Where_They_Repeat) {
    // The values repeat adjacently and apart, and include an empty one, a longer one and non-ASCII
    // text.
    const QStringList values = {QStringLiteral("1"),
                                QStringLiteral("1"),
                                QStringLiteral("0"),
                                QString(),
                                QStringLiteral("0123456789abcdef-long"),
                                QStringLiteral("0123456789abcdef-long"),
                                QStringLiteral("\u00e9t\u00e9"),
                                QStringLiteral("1")};
    QByteArray bytes = "<R>";
    // b appends x to each value, so two attributes of one row never hold the same text.
    for (const QString& v : values) bytes += "<v a=\"" + v.toUtf8() + "\" b=\"" + v.toUtf8() + "x\"/>";
    bytes += "</R>";
    TXml_Node root;
    ASSERT_FALSE(Read_Xml_Tree(bytes, QStringLiteral("f.xml"), root));
    ASSERT_EQ(root.children.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        EXPECT_EQ(root.children[i].Value(QLatin1String("a")), values[i]) << i;
        EXPECT_EQ(root.children[i].Value(QLatin1String("b")), values[i] + QLatin1Char('x')) << i;
    }
}

TEST(Xml_Tree, A_Malformed_Document_Names_Line_And_Column) {
    TXml_Node root;
    const auto failure = Read_Xml_Tree("<R>\n<a></b></R>", QStringLiteral("f.xml"), root);
    ASSERT_TRUE(failure);
    // The first part of the problem carries the message index, and its first argument carries the
    // position text.
    EXPECT_EQ(failure->problem.parts.front().index, 3514);
    EXPECT_TRUE(
        failure->problem.parts.front().args.value(0).Text().startsWith(QStringLiteral("line 2, column")))
        << failure->Detail().toStdString();
    // On failure the root is left unnamed.
    EXPECT_TRUE(root.name.isEmpty());
}

} // namespace
