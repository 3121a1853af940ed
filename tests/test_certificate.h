// A fresh self-signed TLS certificate, so that no key has to be kept with the tests. It is its own CA file.
#pragma once

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <memory>

namespace vx {

struct TestCertificate {
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
};

inline TestCertificate makeTestCertificate(const std::filesystem::path& folder, const char* hosts = "IP:127.0.0.1") {
    const auto own = []<class T>(T* resource, auto release) { return std::shared_ptr<T>(resource, release); };
    const auto key = own(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto certificate = own(X509_new(), X509_free);
    const auto names = own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, hosts), X509_EXTENSION_free);

    X509* x509 = certificate.get();
    X509_set_version(x509, X509_VERSION_3);
    // Valid from an hour ago, which allows for clocks that differ a little, until an hour from
    // now. A run that lasts longer needs a new certificate.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_NAME* subject = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Test"), -1, -1, 0);
    X509_set_issuer_name(x509, subject);
    X509_add_ext(x509, names.get(), -1);
    X509_set_pubkey(x509, key.get());
    // The signature covers the fields set above, so any further change to the certificate belongs
    // before this line.
    X509_sign(x509, key.get(), EVP_sha256());

    const TestCertificate files{folder / "certificate.pem", folder / "key.pem"};
    const auto create = [&](const std::filesystem::path& file) {
        return own(BIO_new_file(file.c_str(), "w"), BIO_free);
    };
    // The BIO lives until the end of the statement. Freeing it flushes and closes the file, so
    // both files are complete when the function returns.
    PEM_write_bio_X509(create(files.certificateFile).get(), x509);
    PEM_write_bio_PrivateKey(create(files.keyFile).get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return files;
}

}  // namespace vx
