#include "online/LoginManager.h"

std::optional<std::string>& LoginManager::user() {
    static std::optional<std::string> remembered;
    return remembered;
}

std::string LoginManager::GetUserID() {
    const std::optional<std::string>& account = user();
    return account ? *account : std::string(NoAccountText);
}

void LoginManager::RememberUser(std::string userId) {
    user() = std::move(userId);
}

void LoginManager::ForgetUser() {
    user().reset();
}
