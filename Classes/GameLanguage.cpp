/*
 * Picks the language of the texts and pictures and switches the engine to it. At launch a choice
 * made for this run comes first, then the stored one, then the environment. show applies a
 * language by loading its catalogue, pointing the resource finder at its directory and emptying
 * the picture caches; choose stores the language first.
 */
#include "GameLanguage.h"

#include <fstream>
#include <iterator>

#include "engine/Engine.h"

namespace {

// A function-local static is built on first use, so the choice can be set at any point.
std::string& runChoice() {
    static std::string code;
    return code;
}

bool chosenFor(const std::string& code, engine::Language& out) { return engine::languageFromCode(code, out); }

// The catalogue from the runtime tree, else from share/locale beside an installed tree (PREFIX/share/radish-isles/
// Resources), where `cmake --install` puts it.
std::vector<uint8_t> catalogueBytes(engine::Language language) {
    engine::ResourceFinder* finder = engine::ResourceFinder::getInstance();
    const std::string name = GameLanguage::catalogueName(language);
    std::vector<uint8_t> bytes = finder->getFileData(name);
    if (!bytes.empty()) return bytes;
    // With the root at PREFIX/share/radish-isles/Resources, two steps up lead to
    // PREFIX/share/locale. If the file cannot be opened, the result is an empty vector.
    std::ifstream installed(finder->getResourceRoot() + "/../../" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(installed), std::istreambuf_iterator<char>()};
}

engine::MessageCatalogue catalogueFor(engine::Language language) {
    engine::MessageCatalogue catalogue;
    // The texts in the code are themselves Chinese, so an empty catalogue is enough.
    if (language == engine::Language::Chinese) return catalogue;
    if (!catalogue.read(catalogueBytes(language)))
        engine::log("GameLanguage: no message catalogue for \"%s\"; its texts show in Chinese",
                    engine::languageCode(language));
    return catalogue;
}

}  // namespace

void GameLanguage::setRunChoice(const std::string& code) { runChoice() = code; }

// The same order as atLaunch, without consulting the stored language.
engine::Language GameLanguage::withoutRecord() {
    engine::Language language = engine::Language::Chinese;
    if (chosenFor(runChoice(), language)) return language;
    return engine::languageFromEnvironment();
}

engine::Language GameLanguage::atLaunch() {
    engine::Language language = engine::Language::Chinese;
    if (chosenFor(runChoice(), language)) return language;
    // A stored code that is not recognised falls through to the environment.
    if (chosenFor(engine::UserStore::getInstance()->getStringForKey(kStoreKey), language)) return language;
    return engine::languageFromEnvironment();
}

std::string GameLanguage::catalogueName(engine::Language language) {
    return std::string("locale/") + engine::languageCode(language) + "/LC_MESSAGES/" + kCatalogueDomain + ".mo";
}

void GameLanguage::show(engine::Language language) {
    engine::useLanguage(language, catalogueFor(language));
    engine::ResourceFinder::getInstance()->setLanguageDirectory(
        language == engine::Language::Chinese ? "" : engine::languageCode(language));
    // Pictures already loaded may belong to the previous language; emptying both caches makes
    // later requests load them again.
    engine::FrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

void GameLanguage::choose(engine::Language language) {
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setStringForKey(kStoreKey, engine::languageCode(language));
    store->flush();
    show(language);
}
