/*
 * Registers the importer's settings assets and names the interfaces that their two type fields
 * accept, each together with its derived types.
 */
#include "Code/System/GoogleImporter/GoogleImporterSettings.h"

#include "Code/System/GoogleImporter/GoogleSheet.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(GoogleOAuth, Asset);
AXLE_REGISTER(GoogleSheetImporterBase, Asset);
// The base named here matches the C++ base class, which holds the shared sign-in and import time.
AXLE_REGISTER(GoogleSFLocalisationImporter, GoogleSheetImporterBase);
AXLE_REGISTER(GoogleWorksheetImporter, GoogleSheetImporterBase);

LimitToTypeList GoogleWorksheetImporter::SpreadsheetClassLimit() {
    return {LimitToTypeListOptions::SpecifiedAndDerived, {typeid(IGoogleSheetRoot)}};
}

LimitToTypeList GoogleWorksheetImporter::DefaultWorksheetClassLimit() {
    return {LimitToTypeListOptions::SpecifiedAndDerived, {typeid(IGoogleWorksheet)}};
}

} // namespace Axle
