#pragma once

#include "Code/System/Kwendle/Sys/SerializableType.h"
#include "Code/Wexel/Attributes/InspectorAttributes.h"
#include "Engine/Scene/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The authoring tool's settings assets. Credentials are authored with the tool and never built in.
namespace Axle {

class GoogleOAuth : public Asset {
public:
    AXLE_FIELDS(apiKey, secret, scope, authPort, projectName, googleApiClientId)

    std::string apiKey;
    std::string secret;
    std::string scope;
    /// The local port that the sign-in's answer comes back to.
    std::int32_t authPort = 7896;
    std::string projectName;
    std::string googleApiClientId;
};

class GoogleSheetImporterBase : public Asset {
public:
    AXLE_FIELDS(googleAuthentication, timeOfLastImportInTicks)

    std::shared_ptr<GoogleOAuth> googleAuthentication;
    std::string timeOfLastImportInTicks;
};

/// Fills the text tables from one sheet whose first columns are not languages.
class GoogleSFLocalisationImporter : public GoogleSheetImporterBase {
public:
    AXLE_FIELDS(localisationSheetId, localisationSheetName, numNonLangColumns)

    std::string localisationSheetId;
    std::string localisationSheetName;
    std::int32_t numNonLangColumns = 3;
};

/// Fills table assets from the worksheets of several spreadsheets.
class GoogleWorksheetImporter : public GoogleSheetImporterBase {
public:
    struct WorksheetDetails {
        AXLE_FIELDS(googleSheetName, googleSheetId, defaultWorksheetClass)

        std::string googleSheetName;
        std::string googleSheetId;
        /// Limited to worksheet list types and those derived from them.
        SerializableType defaultWorksheetClass;
    };

    AXLE_FIELDS(googleSheets, ignoreWorksheets, spreadsheetClass, saveToResources)

    std::vector<WorksheetDetails> googleSheets;
    std::vector<std::string> ignoreWorksheets;
    /// Limited to sheet root types and those derived from them.
    SerializableType spreadsheetClass;
    bool saveToResources = true;

    /// The markers on the two type fields.
    static LimitToTypeList SpreadsheetClassLimit();
    static LimitToTypeList DefaultWorksheetClassLimit();
};

} // namespace Axle
