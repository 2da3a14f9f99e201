#pragma once
// The settings' shared operations on Utils: the right terms page and the newest version code
// the host announces.
namespace Utils {

/// Opens the terms-of-use page while the cash-reward programme is on, else the service page.
void GoToTermsOfUser();
/// The "version" member of the host's GetVersionCodeAB answer; 1 (logged) when unreadable.
int GetUpdateAB();

}  // namespace Utils
