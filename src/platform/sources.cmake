# Stand-ins for the desktop's and the network's services.
list(APPEND VANTREL_CORE_SOURCES
  platform/BodyDecoder.cpp
  platform/CommonDialog.cpp
  platform/ConnectionAttempt.cpp
  platform/ConnectionMonitor.cpp
  platform/ConnectionProbe.cpp
  platform/Hauler.cpp
  platform/DiskSpace.cpp
  platform/ListProvider.cpp
  platform/OutlookApplication.cpp
  platform/PageCache.cpp
  platform/Platform.cpp
  platform/RegExp.cpp
  platform/TempPath.cpp
  platform/UrlCache.cpp
  platform/ShellFolders.cpp
  platform/RegistryStore.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  platform/WebBrowser.cpp
)
