#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/soap/BaseDO.h"
#include "app/core/soap/SoapBodyWriter.h"
#include "app/core/soap/SoapNamespaces.h"
#include "platform/Value.h"
#include "platform/xml/Element.h"

namespace corvanta {

// Where an operation lives.
struct SoapOperation {
    const char* method;         // "GetNotificationCount"
    const char* interfaceName;  // "IServiceOrder"
    const char* servicePath;    // "ServiceManager/ServiceOrderService.svc"
};

// One child of the operation element, in body order.
template <class Self>
struct SoapParameter {
    enum class Kind { AccessToken, Text, Flag, Fragment };
    Kind kind;
    const char* element;
    std::string Self::*member = nullptr;         // Text, Fragment
    bool Self::*flag = nullptr;                  // Flag: "1" / "0"
    std::string (*compute)(const Self&) = nullptr;  // Text, Fragment: a value made when the body is built
    DataContract contract = DataContract::OrganisationManager;
    const char* prefix = "d4p1";
};

// How the result element becomes the class's result member.
template <class Self>
struct SoapResult {
    // The result element (null when the reply has none) to a value; null `read` takes its text.
    platform::Value (*read)(const platform::xml::Element* result) = nullptr;
    std::string Self::*text = nullptr;       // a text result
    platform::Value Self::*record = nullptr;  // a record or list result, of `kind`
    platform::Value::Kind kind = platform::Value::Kind::Dictionary;
};

// Everything a request class declares: its operation, body and result, as data.
template <class Self>
struct SoapDeclaration {
    SoapOperation operation;
    std::vector<SoapParameter<Self>> body;
    SoapResult<Self> result;
    // A fault message becomes errorText through the string tables (else unchanged).
    bool localisesFault = false;
};

// The base of every request class. A class declares its members and one SoapDeclaration
// (static const SoapDeclaration<Self>& declaration()); this answers the whole request pattern
// from it. A class overrides soapBody, parseXMLData or parse only where it differs.
//
//   class GetNotificationCount final : public SoapRequest<GetNotificationCount> {
//   public:
//       std::string empObj, company, serviceCenter, action;
//       platform::Value responseDict;
//       static const SoapDeclaration<GetNotificationCount>& declaration();
//   };
template <class Self>
class SoapRequest : public BaseDO {
public:
    using TypedCompletion = std::function<void(const std::shared_ptr<Self>&)>;

    static std::shared_ptr<Self> create() { return std::make_shared<Self>(); }

    std::string method() const override { return Self::declaration().operation.method; }
    std::string baseURL() const override { return storedBaseURL() + Self::declaration().operation.servicePath; }
    std::string actionName() const override {
        return std::string(Self::declaration().operation.interfaceName) + "/" + method();
    }

    std::string soapBody() override {
        const auto& declaration = Self::declaration();
        const Self& self = static_cast<const Self&>(*this);
        SoapBodyWriter writer(declaration.operation.method);
        for (const auto& p : declaration.body) {
            using Kind = typename SoapParameter<Self>::Kind;
            switch (p.kind) {
            case Kind::AccessToken: writer.text(p.element, signedInAccessToken()); break;
            case Kind::Text: writer.text(p.element, valueOf(p, self)); break;
            case Kind::Flag: writer.text(p.element, self.*(p.flag) ? "1" : "0"); break;
            case Kind::Fragment: writer.fragment(p.element, p.contract, valueOf(p, self), p.prefix); break;
            }
        }
        return writer.finish();
    }

    platform::Value parseXMLData() override {
        const auto& result = Self::declaration().result;
        const platform::xml::Element* element = resultElement();
        if (result.read) return result.read(element);
        return platform::Value(element ? element->text() : std::string());
    }

    void queryTheServer(TypedCompletion response) { BaseDO::queryTheServer(typed(std::move(response))); }
    void queryTheServerInBackground(TypedCompletion response) {
        BaseDO::queryTheServerInBackground(typed(std::move(response)));
    }

protected:
    bool storeResult(platform::Value& value) override {
        const auto& result = Self::declaration().result;
        Self& self = static_cast<Self&>(*this);
        if (result.text) {
            if (const std::string* text = value.stringPtr()) {
                self.*(result.text) = *text;
                return true;
            }
        }
        if (result.record && value.kind() == result.kind) {
            self.*(result.record) = std::move(value);
            return true;
        }
        return false;
    }
    bool localisesFault() const override { return Self::declaration().localisesFault; }

    // --- Declaration helpers ---
    using Parameter = SoapParameter<Self>;
    static Parameter accessToken(const char* element = "accesstoken") {
        return Parameter{Parameter::Kind::AccessToken, element};
    }
    static Parameter text(const char* element, std::string Self::*member) {
        return Parameter{Parameter::Kind::Text, element, member};
    }
    static Parameter text(const char* element, std::string (*compute)(const Self&)) {
        return Parameter{Parameter::Kind::Text, element, nullptr, nullptr, compute};
    }
    static Parameter flag(const char* element, bool Self::*member) {
        return Parameter{Parameter::Kind::Flag, element, nullptr, member};
    }
    static Parameter fragment(const char* element, DataContract contract, std::string Self::*member,
                              const char* prefix = "d4p1") {
        return Parameter{Parameter::Kind::Fragment, element, member, nullptr, nullptr, contract, prefix};
    }
    static Parameter fragment(const char* element, DataContract contract, std::string (*compute)(const Self&),
                              const char* prefix = "d4p1") {
        return Parameter{Parameter::Kind::Fragment, element, nullptr, nullptr, compute, contract, prefix};
    }
    static SoapResult<Self> textResult(std::string Self::*member,
                                       platform::Value (*read)(const platform::xml::Element*) = nullptr) {
        return SoapResult<Self>{read, member, nullptr, platform::Value::Kind::String};
    }
    static SoapResult<Self> recordResult(platform::Value Self::*member, platform::Value::Kind kind,
                                         platform::Value (*read)(const platform::xml::Element*)) {
        return SoapResult<Self>{read, nullptr, member, kind};
    }

    // Result readers. Each child of the result through `Read`, in order (an empty list when
    // there is no result); the whole result through `Read` when it has children, else an
    // empty dictionary.
    template <platform::Value (*Read)(const platform::xml::Element&)>
    static platform::Value eachChild(const platform::xml::Element* result) {
        platform::Value::List list;
        if (result) {
            list.reserve(result->children().size());
            for (const platform::xml::Element* child : result->children()) list.push_back(Read(*child));
        }
        return platform::Value(std::move(list));
    }
    template <platform::Value (*Read)(const platform::xml::Element&)>
    static platform::Value wholeOrEmptyDictionary(const platform::xml::Element* result) {
        if (result && result->hasChildren()) return Read(*result);
        return platform::Value(platform::Value::Dictionary());
    }

private:
    static std::string valueOf(const Parameter& p, const Self& self) {
        if (p.compute) return p.compute(self);
        return p.member ? self.*(p.member) : std::string();
    }
    static Completion typed(TypedCompletion response) {
        if (!response) return {};
        return [response = std::move(response)](const std::shared_ptr<BaseDO>& request) {
            response(std::static_pointer_cast<Self>(request));
        };
    }
};

}  // namespace corvanta
