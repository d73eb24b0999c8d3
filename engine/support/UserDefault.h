// Small key/value store for settings, kept in "UserDefault.xml" in the writable directory. Every set
// rewrites the file atomically; an unreadable file reads as empty, so every get gives its default.
#pragma once

#include <map>
#include <string>

namespace tk {

class UserDefault {
  public:
    static UserDefault* getInstance();
    // Forgets the loaded values; the next getInstance() reads the file again.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    // Writes the values now (every set already does); false when the file could not be written.
    bool flush();
    std::string getFilePath() const { return path_; }

  private:
    explicit UserDefault(std::string path);
    void load();
    void set(const std::string& key, std::string value);
    const std::string* find(const std::string& key) const;

    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace tk
