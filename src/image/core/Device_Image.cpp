#include "image/core/Device_Image.h"

namespace quillon {

bool Compile_Device_Image(const QString&, TImage_Banks&, QString& error) {
    error = QStringLiteral("The image compiler is not built yet");
    return false;
}

bool Save_Bank_Files(const QString&, const TImage_Banks&, QString& error) {
    error = QStringLiteral("The image compiler is not built yet");
    return false;
}

} // namespace quillon
