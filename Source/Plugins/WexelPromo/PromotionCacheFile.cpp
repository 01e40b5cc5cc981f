// The promotion request cache as a binary object stream: a text-keyed map of entries, each holding a shared
// request that may hold a response and its promotion.
#include "Engine/Base/Console.h"
#include "Engine/Base/Files.h"
#include "Plugins/WexelPromo/NrbfStream.h"
#include "Plugins/WexelPromo/PromotionRequestCache.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <unordered_map>
#include <vector>

namespace Axle::WexelCrossPromoExtension {

namespace {

using Nrbf::ClassType;
using Nrbf::DateTime;
using Nrbf::MalformedStream;
using Nrbf::Member;
using Nrbf::ObjectPtr;
using Nrbf::Scalar;
using Nrbf::UnexpectedContent;

// Assembly names in the .NET form. Both end up inside the generic class names that Accepted and
// NamesOfRoot compare exactly, so a change to either makes existing cache files unrecognised.
constexpr std::string_view k_library = "Axlebreak, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view k_system = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string Qualified(std::string_view name, std::string_view library) {
    return "[" + std::string(name) + ", " + std::string(library) + "]";
}

/// The class names of one copy of the cache. The cache's own records carry the namespace of the copy that wrote
/// them; a file written by either copy is read by both.
struct ClassNames {
    ClassNames(std::string_view entryClass, std::string_view requestClass, std::string_view contextClass,
               std::string_view stateClass)
        : entry(entryClass), request(requestClass), context(contextClass), state(stateClass) {
        // Each argument has its own brackets inside those of the list, giving the shape
        // Dictionary`2[[System.String, ...],[entry class, ...]]. The map and its pairs take the
        // same arguments.
        const std::string arguments =
            "[" + Qualified("System.String", k_system) + "," + Qualified(entry, k_library) + "]";
        map = "System.Collections.Generic.Dictionary`2" + arguments;
        pair = "System.Collections.Generic.KeyValuePair`2" + arguments;
    }

    std::string entry;
    std::string request;
    std::string context;
    std::string state;
    std::string map;
    std::string pair;
};

// These two classes carry no namespace, so they are the same in both sets of names and stand
// outside ClassNames.
constexpr std::string_view k_responseClass = "GetPromotionResponse";
constexpr std::string_view k_promotionClass = "Promotion";

const std::string& ComparerClass() {
    static const std::string name =
        "System.Collections.Generic.GenericEqualityComparer`1[" + Qualified("System.String", k_system) + "]";
    return name;
}

/// The app's names first, then the SDK's.
const std::vector<ClassNames>& KnownNames() {
    // The order is relied upon: WriteRequestDispatchCacheToDisk picks index 0 for the app and 1
    // for the SDK.
    static const std::vector<ClassNames> names{
        {"WexelPromoExtensions.CachedPromotionRequest", "WexelPromoExtensions.PromotionRequest",
         "WexelPromoExtensions.PromotionContext", "WexelPromoExtensions.PromotionRequestState"},
        {"WexelCrossPromoExtension.CachedPromotionRequest", "WexelCrossPromoExtension.PromotionRequest",
         "WexelCrossPromoExtension.PromotionContext", "WexelCrossPromoExtension.PromotionRequestState"}};
    return names;
}

// Nrbf::Read asks this about the classes it meets. Names must match exactly and under the right
// system flag, so a program class that merely bears the name of a library class is refused.
bool Accepted(const ClassType& type) {
    if (type.system) {
        return type.name == ComparerClass() || std::ranges::any_of(KnownNames(), [&](const ClassNames& names) {
                   return type.name == names.map || type.name == names.pair;
               });
    }
    if (type.name == k_responseClass || type.name == k_promotionClass) {
        return true;
    }
    return std::ranges::any_of(KnownNames(), [&](const ClassNames& names) {
        return type.name == names.entry || type.name == names.request || type.name == names.context ||
               type.name == names.state;
    });
}

// .NET-style tick count: 100 ns units since 1 January of year 1, kind in the top two bits.
constexpr std::int64_t k_ticksToUnixEpoch = 621355968000000000;
// Kind 2, local, placed in the top two bits; ToDate marks its dates with it.
constexpr std::uint64_t k_localKind = std::uint64_t{2} << 62;
// The low 62 bits, which hold the tick count without the kind.
constexpr std::uint64_t k_tickMask = (std::uint64_t{1} << 62) - 1;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// Seconds the local wall clock is ahead of universal time at that instant.
std::int64_t LocalOffsetSeconds(std::time_t instant) {
    // The offset belongs to the given instant, daylight saving included, and is positive east of
    // Greenwich: two hours ahead gives 7200.
    std::tm local{};
    localtime_r(&instant, &local);
    return local.tm_gmtoff;
}

/// Local wall-clock ticks, as the platform stores a local date.
DateTime ToDate(LocalTime time) {
    const std::int64_t offset = LocalOffsetSeconds(std::chrono::system_clock::to_time_t(time));
    // Casting to ticks drops anything finer than 100 ns. For midnight universal time on 1 January
    // 1970, one hour ahead of it, this gives 36000000000 ticks, and the line below stores
    // 621356004000000000 with the local kind.
    const Ticks since = std::chrono::duration_cast<Ticks>(time.time_since_epoch()) + std::chrono::seconds(offset);
    return {(static_cast<std::uint64_t>(since.count() + k_ticksToUnixEpoch) & k_tickMask) | k_localKind};
}

/// The clock here counts finer than the file does, so it reaches only about 292 years either side of 1970: a date
/// beyond that (far off, or damaged) is held a day inside the clock's end, which leaves room for the local offset.
LocalTime FromDate(DateTime date) {
    // The limit is computed in ticks so that clamping happens before the conversion to the finer
    // clock, where a distant date would overflow.
    const Ticks limit = std::chrono::duration_cast<Ticks>(LocalTime::duration::max() - std::chrono::hours(24));
    // The masked count stays below 2^62, so taking the epoch off cannot overflow. A stored count
    // of 0, in year 1, lies far below the lower limit and comes out as a date in 1677.
    const Ticks wall =
        std::clamp(Ticks(static_cast<std::int64_t>(date.bits & k_tickMask) - k_ticksToUnixEpoch), -limit, limit);
    LocalTime time(std::chrono::duration_cast<LocalTime::duration>(wall));
    // Only local dates are moved back to universal time; the unspecified and universal kinds are
    // taken as they stand. The day kept free by the limit is more than any offset, so the
    // subtraction stays in range.
    if ((date.bits >> 62) == 2) {
        time -= std::chrono::seconds(LocalOffsetSeconds(std::chrono::system_clock::to_time_t(time)));
    }
    return time;
}

// For the program's own classes only, as the system flag is fixed to false. The map, its comparer
// and its pairs belong to the library and are built by hand in MapObject.
ObjectPtr Make(std::string_view className, bool valueType, std::vector<Member> members) {
    auto object = std::make_shared<Nrbf::Object>();
    object->type = {std::string(className), false};
    object->valueType = valueType;
    object->members = std::move(members);
    return object;
}

// .NET stores an enum as a value type with a single 32-bit member named "value__", which EnumValue
// reads back.
ObjectPtr EnumObject(std::string_view className, int value) {
    return Make(className, true, {{"value__", std::int32_t{value}, {}}});
}

Member Property(std::string_view name, Scalar value, ClassType type = {}) {
    return {std::string(name), std::move(value), std::move(type)};
}

// C# names the storage of an auto-property "<name>k__BackingField", while promotionType goes by
// its bare name. PromotionFrom looks up these exact names and requires the same primitive types,
// so the two lists have to change together.
ObjectPtr PromotionObject(const Promotion& p) {
    return Make(k_promotionClass, false,
                {Property("<id>k__BackingField", p.id),
                 Property("<name>k__BackingField", p.name),
                 Property("<description>k__BackingField", p.description),
                 Property("<timeCreated>k__BackingField", p.timeCreated),
                 Property("<assetUrl>k__BackingField", p.assetUrl),
                 Property("<appId>k__BackingField", p.appId),
                 Property("<appsFlyerIosAppId>k__BackingField", p.appsFlyerIosAppId),
                 Property("<appleStoreUrl>k__BackingField", p.appleStoreUrl),
                 Property("<androidStoreUrl>k__BackingField", p.androidStoreUrl),
                 Property("<amazonStoreUrl>k__BackingField", p.amazonStoreUrl),
                 Property("<displayButton>k__BackingField", p.displayButton),
                 Property("<buttonText>k__BackingField", p.buttonText),
                 Property("<maxImpressions>k__BackingField", p.maxImpressions),
                 Property("<minimumImpressionSeconds>k__BackingField", p.minimumImpressionSeconds),
                 Property("<promotionBehaviour>k__BackingField", p.promotionBehaviour),
                 {"promotionType", p.promotionType, {}}});
}

ObjectPtr ResponseObject(const GetPromotionResponse& r) {
    return Make(
        k_responseClass, false,
        {Property("<promotion>k__BackingField", PromotionObject(r.promotion), {std::string(k_promotionClass), false}),
         Property("<hasSeenBefore>k__BackingField", r.hasSeenBefore),
         Property("<impressions>k__BackingField", r.impressions), Property("<lastSeen>k__BackingField", r.lastSeen),
         Property("<useAppsFlyerAttributionTracking>k__BackingField", r.useAppsFlyerAttributionTracking)});
}

// The response stays a null reference when the request has none, but its member is written all the
// same, because RequestFrom refuses a request that lacks it. The declared class tells what the
// null stands in for.
ObjectPtr RequestObject(const PromotionRequest& request, const ClassNames& names, bool withCompletion) {
    Scalar response;
    if (request.ResponseObject()) {
        response = ResponseObject(*request.ResponseObject());
    }
    std::vector<Member> members{
        Property("<Context>k__BackingField", EnumObject(names.context, static_cast<int>(request.Context())),
                 {names.context, false}),
        Property("<Tag>k__BackingField", request.Tag()),
        Property("<ResponseObject>k__BackingField", std::move(response), {std::string(k_responseClass), false}),
        {"m_backingState", EnumObject(names.state, static_cast<int>(request.State())), {names.state, false}}};
    // Only the SDK's form of the class has this member, so RequestFrom treats it as optional.
    if (withCompletion) {
        members.push_back(Property("<RequestComplete>k__BackingField", request.RequestComplete()));
    }
    return Make(names.request, false, std::move(members));
}

// Builds the graph from the top: a map with its comparer and an array of pairs, each pair holding
// a key and an entry, and each entry a request and its expiry date. Entries must hold a request,
// since the pointer is dereferenced here.
ObjectPtr MapObject(const DispatchCache& cache, const ClassNames& names, bool withCompletion) {
    auto map = std::make_shared<Nrbf::Object>();
    map->type = {names.map, true};
    auto comparer = std::make_shared<Nrbf::Object>();
    comparer->type = {ComparerClass(), true};
    // Shared requests are written once: one object a request.
    std::unordered_map<const PromotionRequest*, ObjectPtr> requests;
    auto pairs = std::make_shared<Nrbf::Object>();
    pairs->isArray = true;
    pairs->elementType = {names.pair, true};
    for (const auto& [name, entry] : cache) {
        // Looking up a new address inserts a null pointer, which marks the request as not yet
        // built. The reference lets the object be stored in the table, so a later entry with the
        // same request finds it.
        ObjectPtr& request = requests[entry.Request.get()];
        if (!request) {
            request = RequestObject(*entry.Request, names, withCompletion);
        }
        // The entry is a value type and so written inline in its pair, while the request inside it
        // is an ordinary object that several entries can refer to.
        auto value = Make(names.entry, true,
                          {Property("<Request>k__BackingField", request, {names.request, false}),
                           Property("<ExpirationDate>k__BackingField", ToDate(entry.ExpirationDate))});
        auto pair = std::make_shared<Nrbf::Object>();
        pair->type = {names.pair, true};
        pair->valueType = true;
        pair->members = {{"key", name, {}}, {"value", value, {names.entry, false}}};
        pairs->elements.emplace_back(pair);
    }
    // CacheFrom reads none of these three members; they complete the map as the library class
    // stores it. An empty cache has a HashSize of 0 and goes without KeyValuePairs.
    map->members = {{"Version", static_cast<std::int32_t>(cache.size()), {}},
                    {"Comparer", comparer, {ComparerClass(), true}},
                    {"HashSize", static_cast<std::int32_t>(cache.empty() ? 0 : 3), {}}};
    // An empty cache gets no pairs member at all, and CacheFrom takes its absence as an empty map.
    if (!cache.empty()) {
        map->members.push_back({"KeyValuePairs", pairs, {names.pair + "[]", true}});
    }
    return map;
}

// ---- decoding the graph -----------------------------------------------------------------------------------

template <class T>
T Get(const Nrbf::Object& object, std::string_view name) {
    // The stored type has to be exactly T: a 32-bit number does not pass for a 64-bit one. A null
    // reference is the empty alternative, so a null text also throws here, and the whole file then
    // counts as damaged.
    const Scalar* value = object.Find(name);
    if (!value || !std::holds_alternative<T>(*value)) {
        throw MalformedStream("member " + std::string(name) + " of " + object.type.name + " is missing");
    }
    return std::get<T>(*value);
}

template <class T>
T GetProperty(const Nrbf::Object& object, std::string_view name) {
    return Get<T>(object, "<" + std::string(name) + ">k__BackingField");
}

ObjectPtr GetObject(const Nrbf::Object& object, std::string_view name, std::string_view className) {
    auto child = Get<ObjectPtr>(object, name);
    // The filter only says that a class may appear somewhere in the stream. This check makes sure
    // it appears in the right place, so a Promotion where a request belongs is refused.
    if (!child || child->type.name != className) {
        throw MalformedStream("member " + std::string(name) + " holds no " + std::string(className));
    }
    return child;
}

template <class E>
E EnumValue(const Nrbf::Object& object, std::string_view name, std::string_view className) {
    // The enum's class has to match as well, so a state cannot be read as a context although both
    // are stored as one number.
    return static_cast<E>(Get<std::int32_t>(*GetObject(object, name, className), "value__"));
}

// Every member is required, unlike in Promotion::FromValue, where missing ones keep their
// defaults: a single absent or mistyped member throws.
Promotion PromotionFrom(const Nrbf::Object& o) {
    Promotion p;
    p.id = Get<std::string>(o, "<id>k__BackingField");
    p.name = Get<std::string>(o, "<name>k__BackingField");
    p.description = Get<std::string>(o, "<description>k__BackingField");
    p.timeCreated = Get<std::int64_t>(o, "<timeCreated>k__BackingField");
    p.assetUrl = Get<std::string>(o, "<assetUrl>k__BackingField");
    p.appId = Get<std::string>(o, "<appId>k__BackingField");
    p.appsFlyerIosAppId = Get<std::string>(o, "<appsFlyerIosAppId>k__BackingField");
    p.appleStoreUrl = Get<std::string>(o, "<appleStoreUrl>k__BackingField");
    p.androidStoreUrl = Get<std::string>(o, "<androidStoreUrl>k__BackingField");
    p.amazonStoreUrl = Get<std::string>(o, "<amazonStoreUrl>k__BackingField");
    p.displayButton = Get<bool>(o, "<displayButton>k__BackingField");
    p.buttonText = Get<std::string>(o, "<buttonText>k__BackingField");
    p.maxImpressions = Get<std::int32_t>(o, "<maxImpressions>k__BackingField");
    p.minimumImpressionSeconds = Get<std::int32_t>(o, "<minimumImpressionSeconds>k__BackingField");
    p.promotionBehaviour = Get<std::string>(o, "<promotionBehaviour>k__BackingField");
    p.promotionType = Get<std::string>(o, "promotionType");
    return p;
}

GetPromotionResponse ResponseFrom(const Nrbf::Object& o) {
    GetPromotionResponse r;
    r.promotion = PromotionFrom(*GetObject(o, "<promotion>k__BackingField", k_promotionClass));
    r.hasSeenBefore = Get<bool>(o, "<hasSeenBefore>k__BackingField");
    r.impressions = Get<std::int32_t>(o, "<impressions>k__BackingField");
    r.lastSeen = Get<std::int64_t>(o, "<lastSeen>k__BackingField");
    r.useAppsFlyerAttributionTracking = Get<bool>(o, "<useAppsFlyerAttributionTracking>k__BackingField");
    return r;
}

std::shared_ptr<PromotionRequest> RequestFrom(const Nrbf::Object& o, const ClassNames& names) {
    auto request =
        std::make_shared<PromotionRequest>(EnumValue<PromotionContext>(o, "<Context>k__BackingField", names.context),
                                           Get<std::string>(o, "<Tag>k__BackingField"));
    // Looked up directly because Get would reject a null, which is valid here. A missing member or
    // one of another type throws, a null leaves the request without a response, and an object is
    // decoded.
    const Scalar* member = o.Find("<ResponseObject>k__BackingField");
    if (!member || !(std::holds_alternative<ObjectPtr>(*member) || std::holds_alternative<std::monostate>(*member))) {
        throw MalformedStream("a request has no response member");
    }
    if (const auto* response = std::get_if<ObjectPtr>(member)) {
        if (!*response || (*response)->type.name != k_responseClass) {
            throw MalformedStream("a request holds no response");
        }
        request->SetResponseObject(ResponseFrom(**response));
    }
    request->SetState(EnumValue<PromotionRequestState>(o, "m_backingState", names.state));
    // Files in the app's form lack this member, and the request then keeps its initial flag. A
    // value that is not a bool counts as false.
    if (const Scalar* complete = o.Find("<RequestComplete>k__BackingField")) {
        request->SetRequestComplete(std::holds_alternative<bool>(*complete) && std::get<bool>(*complete));
    }
    return request;
}

DispatchCache CacheFrom(const Nrbf::Object& map, const ClassNames& names) {
    DispatchCache cache;
    const Scalar* pairsMember = map.Find("KeyValuePairs");
    // This is how an empty map is stored, not a sign of damage.
    if (!pairsMember) {
        return cache;
    }
    const auto pairs = std::get_if<ObjectPtr>(pairsMember);
    if (!pairs || !*pairs || !(*pairs)->isArray) {
        throw MalformedStream("the map's pairs are no array");
    }
    // Keyed by the decoded object's address, which stays valid while the graph is alive. Two keys
    // that referred to one request when written refer to one request again, so a change made
    // through one is seen through the other.
    std::unordered_map<const Nrbf::Object*, std::shared_ptr<PromotionRequest>> requests;
    for (const Scalar& element : (*pairs)->elements) {
        const auto pair = std::get_if<ObjectPtr>(&element);
        // The pair, entry and request classes must come from the same set of names as the root, so
        // a file mixing the app's and the SDK's classes is refused.
        if (!pair || !*pair || (*pair)->type.name != names.pair) {
            throw MalformedStream("a map element is no pair");
        }
        const auto entry = GetObject(**pair, "value", names.entry);
        const auto requestObject = GetObject(*entry, "<Request>k__BackingField", names.request);
        auto& request = requests[requestObject.get()];
        if (!request) {
            request = RequestFrom(*requestObject, names);
        }
        // If a key occurs twice, the later pair replaces the earlier one.
        cache[Get<std::string>(**pair, "key")] = {request, FromDate(GetProperty<DateTime>(*entry, "ExpirationDate"))};
    }
    return cache;
}

/// The names the map at the root was written with; none for a root of another kind.
const ClassNames* NamesOfRoot(const Nrbf::Object& root) {
    // Only a library class can be the map, so arrays and the program's own classes are ruled out
    // before names are compared.
    if (root.isArray || !root.type.system) {
        return nullptr;
    }
    const auto found =
        std::ranges::find_if(KnownNames(), [&](const ClassNames& names) { return root.type.name == names.map; });
    // The pointer leads into the static list of KnownNames and remains valid after the call.
    return found == KnownNames().end() ? nullptr : &*found;
}

} // namespace

bool RequestDispatchCache::HasRequestDispatchCacheOnDisk(const std::filesystem::path& path) {
    Log(std::string("<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Checking if dispatch cache exists @ ") +
        path.string());
    const bool exists = Files::Exists(path);
    Log(exists ? "<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Exists!"
               : "<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Does not exist!");
    return exists;
}

// A file that is missing, unreadable or of another kind throws and leaves the current cache
// untouched. A damaged one is logged and leaves the cache empty, without an exception, so a normal
// return does not mean that entries were loaded.
void RequestDispatchCache::ReplaceRequestDispatchCacheWithThatFromDisk(const std::filesystem::path& path) {
    Log(std::string("<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Reading dispatch cache @ ") +
        path.string());
    if (!Files::Exists(path)) {
        throw std::runtime_error("file does not exist");
    }
    const std::optional<Bytes> bytes = Files::ReadBytes(path);
    if (!bytes) {
        throw std::runtime_error("cannot open " + path.string());
    }
    ObjectPtr root;
    try {
        root = Nrbf::Read(*bytes, Accepted);
    } catch (const MalformedStream& error) {
        Log(std::string("<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Damaged dispatch cache: ") +
            error.what());
        m_containers.dispatchCache.clear();
        return;
    } catch (const UnexpectedContent&) {
        // Well-formed content of another kind is reported in the same words as a missing file, so
        // the text does not tell a caller which it was.
        throw std::runtime_error("file does not exist");
    }
    const ClassNames* names = NamesOfRoot(*root);
    if (!names) {
        throw std::runtime_error("file does not exist");
    }
    try {
        // CacheFrom fills a cache of its own, so the member is replaced only after every pair has
        // been decoded. An error halfway ends in an empty cache, never in a partly loaded one.
        m_containers.dispatchCache = CacheFrom(*root, *names);
    } catch (const MalformedStream& error) {
        Log(std::string("<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Damaged dispatch cache: ") +
            error.what());
        m_containers.dispatchCache.clear();
    }
}

void RequestDispatchCache::WriteRequestDispatchCacheToDisk(const std::filesystem::path& path) {
    Log(std::string("<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Writing dispatch cache @ ") +
        path.string());
    // The cache's kind decides both the class names and whether the completion flag is written.
    // Reading does not depend on it, as the names are then taken from the file's root.
    const ClassNames& names = KnownNames()[m_kind == Kind::Sdk ? 1 : 0];
    // The whole stream is built in memory first, so an exception while encoding leaves the
    // existing file as it was.
    const Bytes bytes = Nrbf::Write(*MapObject(m_containers.dispatchCache, names, m_kind == Kind::Sdk), k_library);
    if (const std::error_code error = Files::Write(path, bytes)) {
        // std::system_error derives from std::runtime_error, so one handler can cover the failures
        // of both reading and writing, with the error code still available here.
        throw std::system_error(error, "cannot write " + path.string());
    }
}

} // namespace Axle::WexelCrossPromoExtension
