#include "platform/store/TextFolding.h"

#include <memory>
#include <string>

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/IcuSupport.h"
#include "platform/Locale.h"

namespace platform::store::detail {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Case-fold first (folding may itself produce combining marks, as for "İ"), then decompose
// and drop the non-spacing marks.
icu::UnicodeString foldCaseAndDiacritics(std::string_view text) {
    icu::UnicodeString folded = unicode(text);
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return folded;
    icu::UnicodeString decomposed = nfd->normalize(folded, status);
    if (U_FAILURE(status)) return folded;
    icu::UnicodeString out;
    for (int32_t i = 0; i < decomposed.length();) {
        UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) out.append(c);
        i += U16_LENGTH(c);
    }
    return out;
}

struct NaturalCollator {
    std::string localeId;
    std::unique_ptr<icu::Collator> collator;
};

icu::Collator* naturalCollator() {
    // Collators are not shared between threads; one per thread, rebuilt when the locale changes.
    thread_local NaturalCollator cached;
    Locale current = Locale::current();
    if (!cached.collator || cached.localeId != current.identifier()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu_support::icuLocale(current), status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status) || !c) return nullptr;
        }
        c->setStrength(icu::Collator::SECONDARY);
        c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        cached.collator = std::move(c);
        cached.localeId = current.identifier();
    }
    return cached.collator.get();
}

}  // namespace

bool containsIgnoringCaseAndDiacritics(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return false;
    icu::UnicodeString n = foldCaseAndDiacritics(needle);
    if (n.isEmpty()) return false;
    return foldCaseAndDiacritics(haystack).indexOf(n) >= 0;
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    int8_t r = unicode(a).caseCompare(unicode(b), U_FOLD_CASE_DEFAULT);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compareNatural(std::string_view a, std::string_view b) {
    icu::Collator* collator = naturalCollator();
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                               icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace platform::store::detail
