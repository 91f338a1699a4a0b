// ParGen.xml of any content, as the parameter window reads it: the values, the layout they
// select, the checks of OK, and the file written from the values, which reads back to the
// same values.
#include "Fuzz_Support.h"

#include "image/core/Par_Gen_Block.h"
#include "params/core/ParGen_Check.h"
#include "params/core/ParGen_File.h"
#include "shell/core/Xml.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;
using namespace quillon::pargen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QDomDocument doc;
    if (!fuzz::Parse(data, size, doc)) return 0;
    const TParGen_Values values = Values_From_Document(doc);
    (void)Controllo_Dati(values, 1, image::Par_Gen_Check_Refusal);
    (void)Controllo_Dati(values, 2, image::Par_Gen_Check_Refusal);
    if (Find_Unstorable(values) != Par_Count) return 0;
    QDomDocument written;
    fuzz::Require(xml::Parse(ParGen_Xml(values), written).ok, "the written file is well-formed");
    fuzz::Require(Values_From_Document(written) == values, "the written file reads back the same values");
    return 0;
}
