#include "BarcodeTypes.h"

// display name         digits only  dialog list text
const TBCdata BCdata[BarcodeTypeCount] = {
    {"2_5_interleaved", true, "Code_2_5_interleaved"},
    {"2_5_industrial", true, "Code_2_5_industrial"},
    {"2_5_matrix", true, "Code_2_5_matrix"},
    {"Code39", false, "Code39"},
    {"Code39 Extended", false, "Code39Extended"},
    {"Code128A", false, "Code128A"},
    {"Code128B", false, "Code128B"},
    {"Code128C", true, "Code128C"},
    {"Code93", false, "Code93"},
    {"Code93 Extended", false, "Code93Extended"},
    {"MSI", true, "CodeMSI"},
    {"PostNet", true, "CodePostNet"},
    {"Codebar", false, "CodeCodabar"},
    {"EAN8", true, "CodeEAN8"},
    {"EAN13", true, "CodeEAN13"},
    {"UPC_A", true, "CodeUPC_A"},
    {"UPC_E0", true, "CodeUPC_E0"},
    {"UPC_E1", true, "CodeUPC_E1"},
    {"UPC Supp2", true, "CodeUPC_Supp2"},
    {"UPC Supp5", true, "CodeUPC_Supp5"},
    {"EAN128A", false, "CodeEAN128A"},
    {"EAN128B", false, "CodeEAN128B"},
    {"EAN128C", true, "CodeEAN128C"},
};
