#pragma once

// Whether the host may show ads: the stored bool "Enum_SaveID_IsShowAd", true until something stores false.
class Permission {
public:
    [[nodiscard]] static Permission* getInstance();
    // Read from the store on every call, never cached.
    [[nodiscard]] bool isEnableShowAd() const;
};
